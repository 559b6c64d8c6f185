#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "garmin/records/GarminRecords.h"

// What the simulated receiver keeps in its memory: the records it sends on a download.
struct TSimRoute {
    std::string Name;
    std::int32_t Number = 0;
    std::vector<TGarminWaypoint> Points;
};

struct TSimTrack {
    std::string Name;
    bool Display = true;
    std::uint8_t Color = 0xFF;  // Garmin colour index; 0xFF is the unit's default
    // The first point always begins a segment; NewSegment marks the later breaks.
    std::vector<TGarminTrackPoint> Points;
};

struct TSimDataSet {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TSimRoute> Routes;
    std::vector<TSimTrack> Tracks;
};

// A waypoint as a receiver stores one before a format fills it: no comment, altitude,
// proximity or time, the format's own default symbol.
TGarminWaypoint BlankWaypoint();
