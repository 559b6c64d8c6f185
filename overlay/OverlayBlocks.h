#pragma once

#include <cstdint>
#include <string>

#include "garmin/records/GarminRecords.h"

// The exact text of the symbol blocks of an overlay file, CR LF line ends, "." decimals.

// A waypoint as point symbol number `number` (Typ 6).
std::string PointSymbolBlock(std::int32_t number, const TGarminWaypoint& waypoint);

// A route or a track as polyline symbol number `number` (Typ 3), with all its points.
std::string PolylineBlock(std::int32_t number, const TGarminRoute& route);
std::string PolylineBlock(std::int32_t number, const TGarminTrack& track);

// The "Overlay" section that ends the file, stating how many symbol blocks precede it.
std::string ClosingSection(std::int32_t symbolCount);
