#pragma once

#include <string>

#include "transfer/UploadPlan.h"

// What an upload of a GPX file sends: its waypoints and routes with their own names, which the
// record format cuts and upper-cases like any other name, and its tracks. A waypoint, route or
// track without a name is numbered like those of an overlay file ("WP%4.4d", "ROUTE %3.3d",
// points "RP%4.4d", "TRACK %3.3d"). Throws as TGpxReader::Read does, and for more waypoints,
// routes or route points than an upload takes (MaxUploadWaypoints, MaxPlannedRoutes,
// MaxPlannedRoutePoints); then nothing at all is to be sent.
TUploadPlan PlanGpxUpload(const std::string& fileName);
