#pragma once

#include <cstdint>
#include <string>
#include <vector>

// In-memory records handed out by the transfer component and taken by its uploads.
// Positions in degrees, times as date-time values (days since 1899-12-30), colours 0x00BBGGRR.

inline constexpr float MissingAltitude = -1.0e7f;

struct TGarminWaypoint {
    std::string Name;
    std::string Comment;
    double Latitude = 0.0;
    double Longitude = 0.0;
    double Time = 0.0;
    float Altitude = 0.0f;
    float Proximity = 0.0f;
    std::int32_t Symbol = 0;
    std::int32_t Display = 0;

    bool operator==(const TGarminWaypoint&) const = default;
};

struct TGarminRoute {
    std::string Name;
    std::int32_t Number = 0;
    std::vector<TGarminWaypoint> Points;

    bool operator==(const TGarminRoute&) const = default;
};

struct TGarminTrackPoint {
    double Latitude = 0.0;
    double Longitude = 0.0;
    double Time = 0.0;
    float Altitude = 0.0f;
    bool NewSegment = false;

    bool operator==(const TGarminTrackPoint&) const = default;
};

struct TGarminTrack {
    std::string Name;  // of a D310 track header; empty without one
    bool Hidden = false;
    std::int32_t Color = 0;
    std::vector<TGarminTrackPoint> Points;

    bool operator==(const TGarminTrack&) const = default;
};
