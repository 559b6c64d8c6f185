#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// One point of a polyline symbol, in degrees.
struct TLinePoint {
    double Latitude = 0.0;
    double Longitude = 0.0;
};
using TLine = std::vector<TLinePoint>;

inline constexpr double MissingCoordinate = -999.0;

// Points 0 to count - 1 from the keys XKoord%d and YKoord%d of a polyline section's body, in one
// pass. A missing key gives -999 for its coordinate; a value that is no number gives -999 for
// both coordinates of its point.
TLine ReadPolylinePoints(std::string_view body, std::int32_t count);
