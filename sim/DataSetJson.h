#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sim/DataSet.h"

// The data set file: a JSON object with "waypoints", "routes" and "tracks" (each optional).
//   waypoint: {"name", "comment", "lat", "lon", "alt", "proximity", "symbol", "display", "time"}
//             ("name", "lat" and "lon" required; "time" ISO 8601 UTC)
//   route:    {"name", "number", "points": [waypoint, ...]}
//   track:    {"name", "display", "color", "points": [{"lat", "lon", "time", "alt", "new_segment"}]}
// Text is UTF-8 in the file and Windows-1252 in the records. Errors throw TQuillonError
// naming the place in the file.
TSimDataSet ParseDataSet(std::string_view jsonText);
TSimDataSet LoadDataSet(const std::string& path);

// The same shapes, written back (a record of received uploads reads as a data set).
nlohmann::json WaypointToJson(const TGarminWaypoint& waypoint);
nlohmann::json RouteToJson(const TSimRoute& route);
// In the form the data set reads, so that a recorded upload can be served again.
nlohmann::json TrackToJson(const TSimTrack& track);
