#include "gpx/GpxUploadPlan.h"

#include <cstdio>

#include "garmin/RouteRecords.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxReader.h"
#include "host/HostText.h"

namespace {

std::string Numbered(const char* format, std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, format, static_cast<int>(number));
    return name;
}

class TGpxPlanner {
public:
    explicit TGpxPlanner(const TGpxReader& reader) : Reader(reader) {}

    void AddWaypoint(const TGarminWaypoint& waypoint) {
        std::vector<TGarminWaypoint>& waypoints = Upload.Plan.Waypoints;
        if (waypoints.size() == static_cast<std::size_t>(MaxUploadWaypoints))
            Reader.Fail(HostText(GpxFaults::TooManyWaypoints).arg(MaxUploadWaypoints));
        waypoints.push_back(waypoint);
        if (waypoint.Name.empty()) waypoints.back().Name = Numbered("WP%4.4d", waypoints.size() - 1);
    }

    void AddRoute(const TGarminRoute& route) {
        std::vector<TPlannedRoute>& routes = Upload.Plan.Routes;
        if (routes.size() == static_cast<std::size_t>(MaxPlannedRoutes))
            Reader.Fail(HostText(GpxFaults::TooManyRoutes).arg(MaxPlannedRoutes));
        if (route.Count > MaxPlannedRoutePoints - RoutePoints)
            Reader.Fail(HostText(GpxFaults::TooManyPlannedPoints).arg(MaxPlannedRoutePoints));
        TPlannedRoute& planned = routes.emplace_back();
        planned.Name = route.Name.empty() ? Numbered("ROUTE %3.3d", routes.size() - 1) : route.Name;
        planned.FirstPointNumber = RoutePoints;
        planned.Points.reserve(route.Points.size());
        planned.PointNames.reserve(route.Points.size());
        for (const TGarminWaypoint& point : route.Points) {
            planned.Points.push_back({point.Latitude, point.Longitude});
            planned.PointNames.push_back(point.Name);
        }
        RoutePoints += route.Count;
    }

    TGpxUpload Finish(std::int32_t tracks) {
        Upload.LeftOutTracks = tracks;
        return std::move(Upload);
    }

private:
    const TGpxReader& Reader;
    TGpxUpload Upload;
    std::int32_t RoutePoints = 0;  // running over all routes
};

}  // namespace

TGpxUpload PlanGpxUpload(const std::string& fileName) {
    TGpxReader reader(fileName);
    TGpxPlanner planner(reader);
    reader.OnWaypoint = [&](const TGarminWaypoint& waypoint) { planner.AddWaypoint(waypoint); };
    reader.OnRoute = [&](const TGarminRoute& route) { planner.AddRoute(route); };
    reader.Read();
    return planner.Finish(reader.TrackCount());
}
