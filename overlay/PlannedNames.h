#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "overlay/UploadPlan.h"

// The names an upload gives to what it plans, numbered from 0 in sending order.

inline constexpr std::size_t MaxPlannedName = 32;

std::string WaypointName(std::size_t number);  // "WP%4.4d"
std::string RouteName(std::size_t number);     // "ROUTE %3.3d"
// "RP%4.4d", numbered on over all routes; the writing form puts at most MaxPlannedName
// characters at `out` and returns the end.
std::string RoutePointName(std::size_t number);
char* WriteRoutePointName(char* out, std::size_t number);

// The file's own name of point `index` of a route; empty where the point takes RoutePointName.
std::string_view OwnPointName(const TPlannedRoute& planned, std::size_t index);
