#include "overlay/PlanPrinter.h"

#include <string>

#include "overlay/OverlayNumbers.h"

namespace {

// Strings only: a locale imbued into the stream must not group or localise the numbers.
void PrintPoint(const TGarminWaypoint& point, std::ostream& out) {
    out << point.Name + ' ' + FormatCoordinate(point.Latitude) + ' ' + FormatCoordinate(point.Longitude) + '\n';
}

}  // namespace

void PrintPlan(const TUploadPlan& plan, std::ostream& out) {
    for (const TGarminWaypoint& waypoint : plan.Waypoints) PrintPoint(waypoint, out);
    for (const TPlannedRoute& planned : plan.Routes) {
        const TGarminRoute route = RouteOf(planned);
        out << planned.Name + ' ' + std::to_string(route.Count) + '\n';
        for (const TGarminWaypoint& point : route.Points) PrintPoint(point, out);
    }
}
