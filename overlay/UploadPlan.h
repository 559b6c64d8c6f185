#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "garmin/records/GarminRecords.h"
#include "overlay/PlanWarning.h"
#include "overlay/PolylinePoints.h"

// What an upload of an overlay file sends, in sending order: all waypoints in one transfer,
// then one route transfer per polyline.

// A polyline keeps only its positions; RouteOf makes the route record when it is sent, so a
// large file does not hold a full record per point.
struct TPlannedRoute {
    std::string Name;                   // "ROUTE %3.3d" or the file's own; sent beside the route
    std::int32_t FirstPointNumber = 0;  // of "RP%4.4d", counting the points of all routes
    TLine Points;
    // The file's own names of Points (GPX); an empty name, or none (overlay files): "RP%4.4d".
    std::vector<std::string> PointNames;
};

struct TUploadPlan {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TPlannedRoute> Routes;
    // Symbols whose coordinates are missing: they are planned with -999 all the same.
    std::vector<TPlanWarning> Warnings;
    // The text has an [Overlay] section: it is an overlay file at all.
    bool OverlaySection = false;
};

// One polyline may have at most MaxRoutePoints points, and all polylines of one file together
// at most this. Punkte beyond its keys is legal (those points are -999), so the file's size
// bounds neither; a million planned points take 16 MB and more than a day on the line, far more
// than any receiver holds.
inline constexpr std::int32_t MaxPlannedRoutePoints = 1'000'000;
// Each route is a transfer of its own; past this many a tiny section per route would still
// make the plan outgrow memory. Waypoints are bounded by MaxUploadWaypoints.
inline constexpr std::int32_t MaxPlannedRoutes = 65'535;

// Reads an overlay text and plans its upload. Throws TQuillonError "'%s' is not a valid
// floating point value" for a point symbol's coordinate and "Range check error" for a Punkte
// that is negative or beyond either limit, or for more waypoints or routes than the limits;
// then nothing at all is to be sent.
TUploadPlan PlanUpload(std::string_view text);
// The same from a file (see ReadOverlayFile for its failures); a fault of the content is
// thrown as TFileError (Parse) with the message above as its reason.
TUploadPlan PlanUploadFile(const std::string& fileName);

// The route as the upload takes it: Count and Points from the polyline, each point named and
// preset like a waypoint; the record's own Name stays empty and its Number 0.
TGarminRoute RouteOf(const TPlannedRoute& planned);
