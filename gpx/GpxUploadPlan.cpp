/*
 * Builds an upload plan from a GPX file in one pass. PlanGpxUpload connects the reader's handlers
 * to a planner, which adds each record to the plan as the reader finishes it. When the plan
 * refuses a record because of a limit, the planner turns that into a reader failure, so the
 * exception leaves Read and no partial plan is returned.
 */
#include "gpx/GpxUploadPlan.h"

#include "garmin/RouteRecords.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxReader.h"
#include "host/HostText.h"

namespace {

QString LimitText(TPlanLimit limit) {
    switch (limit) {
        case TPlanLimit::Waypoints: return HostText(GpxFaults::TooManyWaypoints).arg(MaxUploadWaypoints);
        case TPlanLimit::Routes: return HostText(GpxFaults::TooManyRoutes).arg(MaxPlannedRoutes);
        case TPlanLimit::RoutePoints: break;
    }
    // Also serves RoutePoints, which breaks out of the switch, so every path returns a text.
    return HostText(GpxFaults::TooManyPlannedPoints).arg(MaxPlannedRoutePoints);
}

class TGpxPlanner {
public:
    explicit TGpxPlanner(const TGpxReader& reader) : Reader(reader) {}

    void AddWaypoint(const TGarminWaypoint& waypoint) {
        WithinLimits([&] { AddPlannedWaypoint(Upload, waypoint); });
    }

    void AddRoute(const TGarminRoute& route) {
        TLine points;
        std::vector<std::string> names;
        points.reserve(route.Points.size());
        names.reserve(route.Points.size());
        // Points and names are parallel: the same index in both belongs to one route point, and an
        // empty name is kept to hold its place.
        for (const TGarminWaypoint& point : route.Points) {
            points.push_back({point.Latitude, point.Longitude});
            names.push_back(point.Name);
        }
        WithinLimits([&] { AddPlannedRoute(Upload, route.Name, std::move(points), std::move(names)); });
    }

    void AddTrack(const TGarminTrack& track) { AddPlannedTrack(Upload, track); }

    // Moves the plan out, so it may be called only once, after Read has returned.
    TUploadPlan Finish() { return std::move(Upload); }

private:
    // A limit fails at the line where the file passes it.
    template <class TAdd>
    void WithinLimits(TAdd&& add) {
        // The add runs inside a handler, while the reader still stands at the record's end tag;
        // that is how Fail can name the right line.
        try {
            add();
        } catch (const TPlanLimitError& error) {
            Reader.Fail(LimitText(error.Limit));
        }
    }

    const TGpxReader& Reader;
    TUploadPlan Upload;
};

}  // namespace

TUploadPlan PlanGpxUpload(const std::string& fileName) {
    TGpxReader reader(fileName);
    TGpxPlanner planner(reader);
    // The handlers hold the planner by reference and must be set before Read, which skips those
    // left unassigned.
    reader.OnWaypoint = [&](const TGarminWaypoint& waypoint) { planner.AddWaypoint(waypoint); };
    reader.OnRoute = [&](const TGarminRoute& route) { planner.AddRoute(route); };
    reader.OnTrack = [&](const TGarminTrack& track) { planner.AddTrack(track); };
    reader.Read();
    return planner.Finish();
}
