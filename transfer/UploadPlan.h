#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/records/GarminRecords.h"
#include "transfer/PlanWarning.h"

// What an upload of a file sends, in sending order: all waypoints in one transfer, then one
// route transfer per route of the file, then all tracks in one transfer.

// One point of a route as a file gives it, in degrees.
struct TLinePoint {
    double Latitude = 0.0;
    double Longitude = 0.0;
};
using TLine = std::vector<TLinePoint>;

// A route keeps only its positions; RouteOf makes the route record when it is sent, so a
// large file does not hold a full record per point.
struct TPlannedRoute {
    std::string Name;                   // "ROUTE %3.3d" or the file's own; sent beside the route
    std::int32_t FirstPointNumber = 0;  // of "RP%4.4d", counting the points of all routes
    TLine Points;
    // The file's own names of Points (GPX); an empty name, or none (overlay files): "RP%4.4d".
    std::vector<std::string> PointNames;
    // The number it goes under on a receiver that numbers its routes, when it is sent again to
    // the place it went before; none: the user gives it.
    std::optional<std::int32_t> Number;
};

struct TUploadPlan {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TPlannedRoute> Routes;
    // Sent after the routes, all in one transfer.
    std::vector<TGarminTrack> Tracks;
    // Symbols whose coordinates are missing: they are planned with -999 all the same.
    std::vector<TPlanWarning> Warnings;
    // The file's name without its folder: a receiver that keeps files names the new one after it.
    std::string SourceName;
    // The text has an [Overlay] section: it is an overlay file at all.
    bool OverlaySection = false;
};

// One route may have at most MaxRoutePoints points, and all routes of one file together at
// most this. An overlay's Punkte beyond its keys is legal (those points are -999), so the
// file's size bounds neither; a million planned points take 16 MB and more than a day on the
// line, far more than any receiver holds.
inline constexpr std::int32_t MaxPlannedRoutePoints = 1'000'000;
// Each route is a transfer of its own; past this many a tiny section per route would still
// make the plan outgrow memory. Waypoints are bounded by MaxUploadWaypoints.
inline constexpr std::int32_t MaxPlannedRoutes = 65'535;

// Whether a route of `points` points fits one upload beside the `plannedPoints` points of the
// routes planned before it.
bool RouteFits(std::int64_t points, std::int32_t plannedPoints);

enum class TPlanLimit { Waypoints, Routes, RoutePoints };

// A file holds more than one upload takes; then nothing of it is to be sent. Formats that can
// say more than "Range check error" tell the user which limit it was.
class TPlanLimitError : public TQuillonError {
public:
    explicit TPlanLimitError(TPlanLimit limit) : TQuillonError("Range check error"), Limit(limit) {}
    TPlanLimit Limit;
};

// A plan grows in sending order. A waypoint or route that the file leaves unnamed is named by
// its place ("WP%4.4d", "ROUTE %3.3d"); a route's points are numbered on from the routes before
// it. What would pass a limit throws TPlanLimitError instead; the checks on their own serve a
// reader that checks before it reads.
void CheckPlannedWaypoint(const TUploadPlan& plan);
TGarminWaypoint& AddPlannedWaypoint(TUploadPlan& plan, TGarminWaypoint waypoint);
void CheckPlannedRoute(const TUploadPlan& plan, std::int64_t points);
TPlannedRoute& AddPlannedRoute(TUploadPlan& plan, std::string name, TLine points,
                               std::vector<std::string> pointNames = {});
// A track that the file leaves unnamed is named by its place among the tracks ("TRACK %3.3d");
// one without points has nothing to send and is left out.
void AddPlannedTrack(TUploadPlan& plan, TGarminTrack track);
// The points of all routes of the plan.
std::int32_t PlannedRoutePoints(const TUploadPlan& plan);

// A point of which the file gives only a name and a position, preset as an upload sends it:
// no altitude, shown by its symbol only.
TGarminWaypoint PlannedPoint(std::string name, double latitude, double longitude);

// The route as the upload takes it: its points from the planned route, each point named
// and preset like a waypoint; the record's own Name stays empty and its Number 0.
TGarminRoute RouteOf(const TPlannedRoute& planned);

// The file's own name of point `index` of a route; empty where the point takes RoutePointName.
std::string_view OwnPointName(const TPlannedRoute& planned, std::size_t index);
// The name point `index` of a route goes under: its own, or else RoutePointName.
std::string PlannedPointName(const TPlannedRoute& planned, std::size_t index);
