// make-bench-overlay FILE POINTS [symbols]: writes an overlay file of POINTS points, in
// polylines or, with "symbols", as point symbols.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string_view>

#include "GeneratedOverlay.h"

int main(int argc, char** argv) {
    std::int64_t points = 0;
    const std::string_view count = argc >= 3 ? argv[2] : "";
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), points);
    const bool symbols = argc == 4 && std::string_view(argv[3]) == "symbols";
    if ((argc != 3 && !symbols) || parsed.ec != std::errc() || points < 0) {
        std::cerr << "usage: make-bench-overlay FILE POINTS [symbols]\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << (symbols ? PointSymbolOverlay(static_cast<std::int32_t>(points)) : PolylineOverlay(points));
    if (!out.flush()) {
        std::cerr << "make-bench-overlay: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
