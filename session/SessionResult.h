#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "garmin/SkippedRecord.h"
#include "garmin/records/ReceiverNames.h"

// Every way a run of transfers can stop before its end.
enum class TStopReason {
    None,            // it ran to its end
    Cancelled,       // the user stopped it
    WriteFailed,     // the download's file could not be written
    PortLost,        // the serial port vanished
    ReceiverSilent,  // the receiver stopped answering
    PacketFailed,    // handling a received packet failed (the port refused the answer, say)
    Failed,          // any other failure of the port or the engine
};

// What a run moved, per kind: records written to the file for a download, records whose
// transfer the receiver completed for an upload.
struct TMovedCounts {
    std::int32_t Waypoints = 0;
    std::int32_t Routes = 0;
    std::int32_t Tracks = 0;

    bool Any() const { return Waypoints + Routes + Tracks > 0; }
    bool operator==(const TMovedCounts&) const = default;
};

// Records the receiver announced for a download and never sent: lost on the line.
struct TMissingRecords {
    TRecordKind Kind = TRecordKind::Waypoint;
    std::int32_t Count = 0;

    bool operator==(const TMissingRecords&) const = default;
};

// An upload's records the receiver did not take completely, by their names in the plan, in
// sending order.
struct TUnsentRecords {
    std::vector<std::string> Waypoints;
    std::vector<std::string> Routes;
    std::vector<std::string> Tracks;

    bool Any() const { return !Waypoints.empty() || !Routes.empty() || !Tracks.empty(); }
};

// What reading the receiver again showed. A download read twice: the records a third read
// settled, and those on which no two reads agreed. An upload read back: the records that were
// sent again because they differed, and those that still differ. Each as "waypoint NAME",
// "route NAME" or "track NAME".
struct TVerification {
    std::vector<std::string> Settled;
    std::vector<std::string> Doubtful;

    bool Matched() const { return Doubtful.empty(); }
};

struct TSessionResult {
    TStopReason Reason = TStopReason::None;
    std::string Message;       // why it stopped; empty when it ran to its end
    std::exception_ptr Error;  // the failure that stopped it, when one did: a host words it itself
    TMovedCounts Moved;
    // Received records that could not be read and were left out, in the order they came.
    std::vector<TSkippedRecord> Skipped;
    std::vector<TMissingRecords> Missing;
    // Downloads the receiver has no protocol for: nothing was asked, and they count as complete.
    std::vector<TRecordKind> NotSupported;
    // Names of an upload that the receiver's record could not take as the file gives them, and
    // what went in their place, in sending order.
    std::vector<TNameChange> Renamed;
    // The download's target now holds what arrived. It is left as it was when nothing arrived
    // or the file could not be written.
    bool Saved = false;
    // The new file an upload wrote on a unit that keeps files; empty for other receivers.
    std::string WrittenFile;
    TUnsentRecords Unsent;
    // Present when the run read the receiver again to check it.
    std::optional<TVerification> Verification;

    bool Completed() const { return Reason == TStopReason::None; }
    // Ran to its end without leaving out, missing or failing to send a record, and matched
    // where it was checked.
    bool Whole() const {
        return Completed() && Skipped.empty() && Missing.empty() && !Unsent.Any() &&
               (!Verification || Verification->Matched());
    }
};
