#pragma once

#include <cstdint>
#include <string>

#include "garmin/records/GarminRecords.h"

// Overlay texts as a download writes them, for measuring the reader on files of any size.

// A track of `points` points along a diagonal, all of them valid.
TGarminTrack GeneratedTrack(std::int64_t points);

// `points` points in polylines as long as one route may be, then the closing section.
std::string PolylineOverlay(std::int64_t points);

// `count` point symbols (at most one upload's waypoints), then the closing section.
std::string PointSymbolOverlay(std::int32_t count);
