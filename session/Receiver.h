#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "garmin/Garmin.h"
#include "garmin/records/ReceiverNames.h"
#include "session/SessionResult.h"
#include "transfer/UploadPlan.h"

// What a receiver reports to the run that drives it, in the order things happen. Finished
// comes once, last, also after a stop.
class TReceiverRun {
public:
    virtual ~TReceiverRun() = default;

    virtual void TransferStarting(const TTransferPart& part) = 0;
    virtual void WaypointReceived(const TGarminWaypoint& waypoint) = 0;
    virtual void RouteReceived(const TGarminRoute& route) = 0;
    virtual void TrackReceived(const TGarminTrack& track) = 0;
    virtual void RecordSkipped(const TSkippedRecord& record) = 0;
    // How one kind's download ended: not supported, or short of `missing` announced records.
    virtual void DownloadEnded(TRecordKind kind, TTransferOutcome outcome, std::int32_t missing) = 0;
    // The receiver took the next `count` records of the plan of the kind: waypoints as it
    // acknowledged them, a route or the tracks once their transfer completed.
    virtual void Uploaded(TRecordKind kind, std::int32_t count) = 0;
    // The names an upload sends in another form than the file gives them, once they are known.
    virtual void NamesChanged(const std::vector<TNameChange>& changes) = 0;
    // An upload wrote this new file on a unit that keeps files (a drive).
    virtual void FileWritten(const std::string& path) = 0;
    virtual void Note(const std::string& text) = 0;
    // What reading the receiver again showed, once it is known.
    virtual void Verified(const TVerification& verification) = 0;
    virtual void Failed(TStopReason reason, const std::string& message, std::exception_ptr error) = 0;
    virtual void Finished() = 0;
};

// A receiver as one run sees it: what it holds comes out, a plan goes in. Both work in
// the background of the host's event loop and report to the run.
class TReceiver {
public:
    virtual ~TReceiver() = default;

    // Asks for the kinds in `kinds` only, in the order waypoints, routes, tracks.
    virtual void StartDownload(TRecordKinds kinds, TReceiverRun& run) = 0;
    // The plan is read until the run finishes.
    virtual void StartUpload(const TUploadPlan& plan, TReceiverRun& run) = 0;
    // Ends the running transfer and starts no further one, but what must follow a stop (the
    // line back at 9600, say); Finished follows.
    virtual void Stop(const std::string& reason) = 0;
};
