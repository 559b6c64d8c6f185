#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A point symbol planned with -999 where the file gives no coordinate: a waypoint without
// XKoord or YKoord, or a polyline lacking some of the points its Punkte announces.
struct TPlanWarning {
    std::int32_t Symbol = 0;
    bool Waypoint = false;
    std::size_t PointCount = 0;             // the polyline's Punkte
    std::vector<std::size_t> FirstMissing;  // its first ShownMissingPoints missing points...
    std::size_t MissingCount = 0;           // ...of this many

    bool operator==(const TPlanWarning&) const = default;
};

// A huge Punkte must not make a huge message.
inline constexpr std::size_t ShownMissingPoints = 10;

// "2, 3, 7 and 12 more", in the words a host passes for "and" and "more".
std::string MissingPointList(const TPlanWarning& warning, std::string_view conjunction, std::string_view more);
// "Symbol 2 lacks points 0, 1 of its Punkte=3: they go as -999"
std::string PlanWarningText(const TPlanWarning& warning);
