#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "garmin/TransferPart.h"
#include "garmin/records/GarminRecords.h"

// What a run tells its user and asks of them: the one interface each host implements (a Qt
// dialog, a terminal, a script in tests). Texts from the engine are Windows-1252 bytes. Every
// hook does nothing unless the host wants it; questions are answered through their callback,
// at once or later, and an answer that comes after its transfer ended is ignored.
class TOperation {
public:
    virtual ~TOperation() = default;

    // A run of transfers begins: what a host tells or asks once per run may come again.
    virtual void BeginRun() {}
    // A transfer is about to start.
    virtual void TransferStarting(const TTransferPart& /*part*/) {}
    // The running transfer's progress: it starts at 0 of 100 with no text.
    virtual void BeginProgress() {}
    virtual void SetText(const std::string& /*text*/) {}
    virtual void SetProgressRange(std::int32_t /*max*/) {}
    virtual void SetProgressPosition(std::int32_t /*position*/) {}

    // A record arrived, before it is written.
    virtual void WaypointReceived(const TGarminWaypoint& /*waypoint*/) {}
    virtual void RouteReceived(const TGarminRoute& /*route*/) {}
    virtual void TrackReceived(const TGarminTrack& /*track*/) {}

    // A remark on the run that changes nothing of its result: how a rate change ended, say.
    virtual void Note(const std::string& /*text*/) {}
    // A failure that ended the handling of one received packet (after its acknowledgement).
    virtual void ReportError(const std::string& /*message*/) {}

    using TRouteNumberAnswer = std::function<void(std::optional<std::int32_t> number)>;
    using TKeepTryingAnswer = std::function<void(bool keepTrying)>;
    // The number of the route about to be uploaded, starting from 0; none when cancelled.
    virtual void AskRouteNumber(const TRouteNumberAnswer& answer) { answer(0); }
    // The receiver did not answer its identification (it may be set to another protocol than
    // Garmin's): whether to keep trying.
    virtual void AskKeepTrying(const TKeepTryingAnswer& answer) { answer(true); }
};
