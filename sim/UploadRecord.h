#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarminPacket.h"
#include "sim/DataSet.h"

// What the receiver kept of the host's uploads, for tests to compare.
struct TUploadRecord {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TSimRoute> Routes;
    std::vector<int> RouteLinks;              // links received per route, by index
    std::vector<TSimTrack> Tracks;            // points before any header make a track without one
    std::vector<std::uint16_t> RecordCounts;  // each Records packet's count
    std::vector<std::uint16_t> Completions;   // each Xfer_Cmplt's command number
    std::vector<TGarminPacket> Packets;       // every packet the host sent but ACK/NAK
    std::vector<std::string> Errors;          // records it could not read
};

// Reads upload packets (27, 35, 29, 30, 98, 99, 34, 12) in the receiver's formats into a record.
// A record it cannot read is noted in Errors and otherwise ignored.
void RecordUploadPacket(const TGarminPacket& packet, const TGarminCapabilities& caps, TUploadRecord& record);
