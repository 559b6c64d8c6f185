#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "gpx/GpxReader.h"
#include "overlay/OverlayTestSupport.h"

// Everything a GPX file holds, read with the library's reader.
struct TGpxContent {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TGarminRoute> Routes;
    std::vector<TGarminTrack> Tracks;
};

inline TGpxContent ReadGpxContent(const std::string& fileName) {
    TGpxContent content;
    TGpxReader reader(fileName);
    reader.OnWaypoint = [&](const TGarminWaypoint& w) { content.Waypoints.push_back(w); };
    reader.OnRoute = [&](const TGarminRoute& r) { content.Routes.push_back(r); };
    reader.OnTrack = [&](const TGarminTrack& t) { content.Tracks.push_back(t); };
    reader.Read();
    return content;
}

// The date-time value (days since 1899-12-30) of a UTC time.
inline double DateTime(std::chrono::year_month_day day, int hour, int minute, double second) {
    const double days = std::chrono::sys_days(day).time_since_epoch().count() + 25569.0;
    return days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Half a unit of the ninth decimal.
inline constexpr double NineDecimals = 5e-10;
