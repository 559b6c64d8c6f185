/*
 * Gathers waypoint names, then the point names of every route, and decides only once all of them
 * are in.
 */
#include "transfer/UploadNames.h"

TReceiverNames UploadNames(const TUploadPlan& plan, TNameField field) {
    TReceiverNames names(field);
    for (const TGarminWaypoint& waypoint : plan.Waypoints) names.Add(waypoint.Name);
    for (const TPlannedRoute& planned : plan.Routes)
        for (std::size_t i = 0; i < planned.Points.size(); ++i) names.Add(PlannedPointName(planned, i));
    names.Decide();
    return names;
}
