#pragma once

#include <string>

#include "garmin/records/GarminRecords.h"

// What a host shows of a run; everything else is the session's. Each hook does nothing unless
// the host wants it.
class TSessionObserver {
public:
    virtual ~TSessionObserver() = default;

    // A transfer is about to start: "Downloading waypoints", "Uploading ROUTE 000 (3 points)".
    virtual void TransferStarting(const std::string& /*title*/) {}
    // A record arrived, before it is written.
    virtual void WaypointReceived(const TGarminWaypoint& /*waypoint*/) {}
    virtual void RouteReceived(const TGarminRoute& /*route*/) {}
    virtual void TrackReceived(const TGarminTrack& /*track*/) {}
    // A remark on the run that changes nothing of its result: how a rate change ended, say.
    virtual void Note(const std::string& /*text*/) {}
};
