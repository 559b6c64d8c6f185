#pragma once

#include <cstdint>
#include <string>

#include "transfer/UploadPlan.h"

// What an upload of a GPX file sends: its waypoints and routes with their own names, which the
// record format cuts and upper-cases like any other name. Tracks are not sent (the engine
// uploads none), only counted.
struct TGpxUpload {
    TUploadPlan Plan;
    std::int32_t LeftOutTracks = 0;
};

// A waypoint or route without a name is numbered like those of an overlay file ("WP%4.4d",
// "ROUTE %3.3d", points "RP%4.4d"). Throws as TGpxReader::Read does, and for more waypoints,
// routes or route points than an upload takes (MaxUploadWaypoints, MaxPlannedRoutes,
// MaxPlannedRoutePoints); then nothing at all is to be sent.
TGpxUpload PlanGpxUpload(const std::string& fileName);
