#pragma once

#include <string>

#include "transfer/UploadPlan.h"

// What an upload of a GPX file sends: its waypoints and routes with their own names, which the
// record format cuts and upper-cases like any other name; its tracks are kept for receivers
// that take them, and counted. A
// waypoint or route without a name is numbered like those of an overlay file ("WP%4.4d",
// "ROUTE %3.3d", points "RP%4.4d"). Throws as TGpxReader::Read does, and for more waypoints,
// routes or route points than an upload takes (MaxUploadWaypoints, MaxPlannedRoutes,
// MaxPlannedRoutePoints); then nothing at all is to be sent.
TFileUpload PlanGpxUpload(const std::string& fileName);
