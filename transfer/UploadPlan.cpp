#include "transfer/UploadPlan.h"

#include "transfer/PlannedNames.h"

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
    route.Count = static_cast<std::int32_t>(planned.Points.size());
    route.Points.reserve(planned.Points.size());
    for (std::size_t i = 0; i < planned.Points.size(); ++i) {
        const std::string_view own = OwnPointName(planned, i);
        route.Points.push_back(PlannedPoint(
            own.empty() ? RoutePointName(static_cast<std::size_t>(planned.FirstPointNumber) + i) : std::string(own),
            planned.Points[i].Latitude, planned.Points[i].Longitude));
    }
    return route;
}

std::string_view OwnPointName(const TPlannedRoute& planned, std::size_t index) {
    return index < planned.PointNames.size() ? std::string_view(planned.PointNames[index]) : std::string_view();
}
