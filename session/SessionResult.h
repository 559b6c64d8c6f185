#pragma once

#include <cstdint>
#include <exception>
#include <string>

// Every way a run of transfers can stop before its end.
enum class TStopReason {
    None,            // it ran to its end
    Cancelled,       // the user stopped it
    WriteFailed,     // the download's file could not be written
    PortLost,        // the serial port vanished
    ReceiverSilent,  // the receiver stopped answering
    RecordError,     // a received record could not be taken
    Failed,          // any other failure of the port or the engine
};

// What a run moved, per kind: records written to the file for a download, records whose
// transfer the receiver completed for an upload.
struct TMovedCounts {
    std::int32_t Waypoints = 0;
    std::int32_t Routes = 0;
    std::int32_t Tracks = 0;

    bool operator==(const TMovedCounts&) const = default;
};

struct TSessionResult {
    TStopReason Reason = TStopReason::None;
    std::string Message;       // why it stopped; empty when it ran to its end
    std::exception_ptr Error;  // the failure that stopped it, when one did: a host words it itself
    TMovedCounts Moved;

    bool Completed() const { return Reason == TStopReason::None; }
};
