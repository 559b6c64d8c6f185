#pragma once

#include <cstddef>
#include <string>

// The names an upload gives to what the file leaves unnamed, numbered from 0 in sending order.

inline constexpr std::size_t MaxPlannedName = 32;

std::string WaypointName(std::size_t number);  // "WP%4.4d"
std::string RouteName(std::size_t number);     // "ROUTE %3.3d"
std::string TrackName(std::size_t number);     // "TRACK %3.3d"
// "RP%4.4d", numbered on over all routes; the writing form puts at most MaxPlannedName
// characters at `out` and returns the end.
std::string RoutePointName(std::size_t number);
char* WriteRoutePointName(char* out, std::size_t number);
