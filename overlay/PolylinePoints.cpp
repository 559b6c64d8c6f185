#include "overlay/PolylinePoints.h"

#include <optional>

#include "overlay/OverlayNumbers.h"
#include "overlay/ProfileSyntax.h"

namespace {

enum : std::uint8_t { SeenX = 1, SeenY = 2, NotANumber = 4 };

struct TPointKey {
    bool IsX;
    std::int32_t Index;
};

// "XKoord%d" or "YKoord%d" exactly as a lookup would spell it for an index below count.
std::optional<TPointKey> PointKey(std::string_view name, std::int32_t count) {
    constexpr std::size_t stem = 6;  // "XKoord"
    if (name.size() <= stem || name.size() > stem + 10 || !SameText(name.substr(1, stem - 1), "Koord"))
        return std::nullopt;
    const char axis = name.front();
    if (axis != 'X' && axis != 'x' && axis != 'Y' && axis != 'y') return std::nullopt;
    const std::string_view digits = name.substr(stem);
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    std::int64_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + (c - '0');
    }
    if (index >= count) return std::nullopt;
    return TPointKey{axis == 'X' || axis == 'x', static_cast<std::int32_t>(index)};
}

}  // namespace

TLine ReadPolylinePoints(std::string_view body, std::int32_t count) {
    TLine line(static_cast<std::size_t>(count), TLinePoint{MissingCoordinate, MissingCoordinate});
    std::vector<std::uint8_t> state(line.size(), 0);
    TLineCursor cursor(body);
    for (std::string_view raw; cursor.Next(raw);) {
        const TProfileLine parsed = ParseProfileLine(raw);
        if (parsed.Kind != TProfileLine::TKind::Key) continue;
        const auto key = PointKey(parsed.Name, count);
        if (!key) continue;
        std::uint8_t& seen = state[static_cast<std::size_t>(key->Index)];
        const std::uint8_t axis = key->IsX ? SeenX : SeenY;
        if (seen & axis) continue;
        seen |= axis;
        const auto value = ParseDecimal(parsed.Value);
        if (!value) {
            seen |= NotANumber;
            continue;
        }
        TLinePoint& point = line[static_cast<std::size_t>(key->Index)];
        (key->IsX ? point.Longitude : point.Latitude) = *value;
    }
    for (std::size_t j = 0; j < line.size(); ++j)
        if (state[j] & NotANumber) line[j] = TLinePoint{MissingCoordinate, MissingCoordinate};
    return line;
}
