/*
 * Grows an upload plan item by item and later turns a planned route into the record to send.
 * Waypoints and routes are checked against the limits before the plan changes, so a refused one
 * leaves it as it was. Point numbers run on from route to route through FirstPointNumber.
 */
#include "transfer/UploadPlan.h"

#include "garmin/RouteRecords.h"
#include "transfer/PlannedNames.h"

// With 999,900 points planned, the total leaves room for 100: a route of 101 is refused. A
// negative count never fits.
bool RouteFits(std::int64_t points, std::int32_t plannedPoints) {
    return points >= 0 && points <= MaxRoutePoints && points <= MaxPlannedRoutePoints - plannedPoints;
}

void CheckPlannedWaypoint(const TUploadPlan& plan) {
    if (plan.Waypoints.size() >= static_cast<std::size_t>(MaxUploadWaypoints))
        throw TPlanLimitError(TPlanLimit::Waypoints);
}

TGarminWaypoint& AddPlannedWaypoint(TUploadPlan& plan, TGarminWaypoint waypoint) {
    CheckPlannedWaypoint(plan);
    // The size before the append is the number, so the first waypoint is "WP0000".
    if (waypoint.Name.empty()) waypoint.Name = WaypointName(plan.Waypoints.size());
    return plan.Waypoints.emplace_back(std::move(waypoint));
}

void CheckPlannedRoute(const TUploadPlan& plan, std::int64_t points) {
    // The route count is tested first, so it is the limit reported when both are passed.
    if (plan.Routes.size() >= static_cast<std::size_t>(MaxPlannedRoutes)) throw TPlanLimitError(TPlanLimit::Routes);
    if (!RouteFits(points, PlannedRoutePoints(plan))) throw TPlanLimitError(TPlanLimit::RoutePoints);
}

TPlannedRoute& AddPlannedRoute(TUploadPlan& plan, std::string name, TLine points, std::vector<std::string> pointNames) {
    CheckPlannedRoute(plan, static_cast<std::int64_t>(points.size()));
    TPlannedRoute planned;
    planned.Name = name.empty() ? RouteName(plan.Routes.size()) : std::move(name);
    // Must be read before the new route is appended, since it is derived from the last route in
    // the plan.
    planned.FirstPointNumber = PlannedRoutePoints(plan);
    planned.Points = std::move(points);
    planned.PointNames = std::move(pointNames);
    return plan.Routes.emplace_back(std::move(planned));
}

void AddPlannedTrack(TUploadPlan& plan, TGarminTrack track) {
    // Leaving before the naming means an empty track uses up no number.
    if (track.Points.empty()) return;
    if (track.Name.empty()) track.Name = TrackName(plan.Tracks.size());
    plan.Tracks.push_back(std::move(track));
}

// The last route's start plus its length is the total, which holds only while the routes are
// numbered without gaps. After routes of 3 and 4 points it gives 7.
std::int32_t PlannedRoutePoints(const TUploadPlan& plan) {
    if (plan.Routes.empty()) return 0;
    const TPlannedRoute& last = plan.Routes.back();
    return last.FirstPointNumber + static_cast<std::int32_t>(last.Points.size());
}

TGarminWaypoint PlannedPoint(std::string name, double latitude, double longitude) {
    TGarminWaypoint point;
    point.Name = std::move(name);
    point.Latitude = latitude;
    point.Longitude = longitude;
    point.Altitude = MissingAltitude;
    point.Display = 1;  // symbol only
    return point;
}

TGarminRoute RouteOf(const TPlannedRoute& planned) {
    TGarminRoute route;
    route.Points.reserve(planned.Points.size());
    for (std::size_t i = 0; i < planned.Points.size(); ++i)
        route.Points.push_back(
            PlannedPoint(PlannedPointName(planned, i), planned.Points[i].Latitude, planned.Points[i].Longitude));
    return route;
}

// The view points into `planned` and is valid only while that name stays unchanged.
std::string_view OwnPointName(const TPlannedRoute& planned, std::size_t index) {
    return index < planned.PointNames.size() ? std::string_view(planned.PointNames[index]) : std::string_view();
}

// Point 3 of a route starting at 250 becomes "RP0253" if it has no name of its own.
std::string PlannedPointName(const TPlannedRoute& planned, std::size_t index) {
    const std::string_view own = OwnPointName(planned, index);
    return own.empty() ? RoutePointName(static_cast<std::size_t>(planned.FirstPointNumber) + index) : std::string(own);
}
