#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "overlay/OverlayNumbers.h"
#include "overlay/ProfileSyntax.h"
#include "transfer/UploadPlan.h"

inline constexpr double MissingCoordinate = -999.0;

// A key "XKoord%d" or "YKoord%d" exactly as a lookup would spell it for some index. Inline: it
// is asked of every key of a polyline.
struct TPointKey {
    bool IsX = false;
    std::int32_t Index = 0;
};
inline std::optional<TPointKey> PointKey(std::string_view name) {
    constexpr std::size_t Stem = 6;  // "XKoord"
    if (name.size() <= Stem || name.size() > Stem + 10) return std::nullopt;
    const char axis = name.front();
    if (axis != 'X' && axis != 'x' && axis != 'Y' && axis != 'y') return std::nullopt;
    if (!SameText(name.substr(1, Stem - 1), "Koord")) return std::nullopt;
    const std::string_view digits = name.substr(Stem);
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    std::int64_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + (c - '0');
    }
    if (index > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return TPointKey{axis == 'X' || axis == 'x', static_cast<std::int32_t>(index)};
}

// Points 0 to count - 1 of a polyline section, taken key by key in the order of its lines.
class TPolylinePoints {
public:
    explicit TPolylinePoints(std::int32_t count);

    // The first value of each key counts; indices from the count on are not points of the line.
    // Inline: it runs for every point key.
    void Take(const TPointKey& key, std::string_view value) {
        const auto index = static_cast<std::size_t>(key.Index);
        if (index >= Points.size()) return;
        double& coordinate = key.IsX ? Points[index].Longitude : Points[index].Latitude;
        if (std::isnan(coordinate)) coordinate = ParseDecimal(value).value_or(NotANumber);
    }
    // A missing key gives -999 for its coordinate; a value that is no number gives -999 for
    // both coordinates of its point.
    TLine Finish() &&;

private:
    // Parsed values are always finite: from_chars reports overflow as no number.
    static constexpr double NotANumber = std::numeric_limits<double>::infinity();

    TLine Points;  // NaN: no key yet; infinity: a value that is no number
};

// The same from the lines of a section's body.
TLine ReadPolylinePoints(std::string_view body, std::int32_t count);
