/*
 * Files each packet of an upload under its kind in a TUploadRecord, decoded in the formats that
 * the receiver's capabilities name. RecordUploadPacket is the entry and turns a decoding error
 * into a line in Errors; Dispatch picks the list by packet id. Routes and tracks grow over several
 * packets: a header opens an entry and later points go to the last one, so packets must come in
 * the order they arrived.
 */
#include "sim/UploadRecord.h"

#include "base/QuillonError.h"
#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"
#include "garmin/records/TrackPointFormats.h"

namespace {

std::uint16_t Number(const TGarminPacket& packet) { return TRecordReader(packet.Data).U16(0); }

TGarminWaypoint Decoded(const TGarminPacket& packet, const TGarminProtocols& protocols) {
    TGarminWaypoint waypoint = BlankWaypoint();
    DecodeWaypoint(packet, waypoint, protocols);
    return waypoint;
}

// Points and links before any header belong to a route without one.
TSimRoute& CurrentRoute(TUploadRecord& record) {
    // RouteLinks grows together with Routes, so that one index serves both.
    if (record.Routes.empty()) {
        record.Routes.emplace_back();
        record.RouteLinks.push_back(0);
    }
    return record.Routes.back();
}

// A receiver without headers starts a new track at each point marked as new; one with headers
// starts it at the header and keeps later marks as segment breaks.
void RecordTrackPoint(const TGarminPacket& packet, const TGarminCapabilities& caps, TUploadRecord& record) {
    TGarminTrackPoint point;
    DecodeTrackPoint(packet, point, caps.TrackProtocols);
    const bool headers = TrackHasHeader(caps.TrackProtocols);
    // Without headers, points marked new, plain, new give one track of two points and one of a
    // single point.
    if (record.Tracks.empty() || (!headers && point.NewSegment)) record.Tracks.emplace_back();
    TSimTrack& track = record.Tracks.back();
    // The start of a track is not a break within it.
    if (track.Points.empty()) point.NewSegment = false;
    track.Points.push_back(point);
}

void Dispatch(const TGarminPacket& packet, const TGarminCapabilities& caps, TUploadRecord& record) {
    switch (packet.PacketId) {
        case Pid::Records: record.RecordCounts.push_back(Number(packet)); break;
        case Pid::WptData: record.Waypoints.push_back(Decoded(packet, caps.WaypointProtocols)); break;
        case Pid::RteHdr: {
            TGarminRoute header;
            DecodeRouteHeader(packet.Data, caps.RouteProtocols, header);
            record.Routes.push_back({header.Name, header.Number, {}});
            record.RouteLinks.push_back(0);
            break;
        }
        case Pid::RteWptData: {
            // Decoded before CurrentRoute is called, so that a point that cannot be read opens no
            // route.
            TGarminWaypoint point = Decoded(packet, caps.RouteProtocols);
            CurrentRoute(record).Points.push_back(std::move(point));
            break;
        }
        case Pid::RteLinkData:
            // Called for its effect: a link before any header needs a route and a count to add to.
            CurrentRoute(record);
            ++record.RouteLinks.back();
            break;
        case Pid::TrkHdr: {
            TSimTrack track;
            // In these two formats the name follows two leading bytes; in others the track stays
            // unnamed.
            if (caps.TrackProtocols.Contains(TGarminProtocol::D310) ||
                caps.TrackProtocols.Contains(TGarminProtocol::D312))
                track.Name = TRecordReader(packet.Data).ZeroTerminated(2);
            record.Tracks.push_back(std::move(track));
            break;
        }
        case Pid::TrkData: RecordTrackPoint(packet, caps, record); break;
        case Pid::XferCmplt: record.Completions.push_back(Number(packet)); break;
        default: break;
    }
}

}  // namespace

void RecordUploadPacket(const TGarminPacket& packet, const TGarminCapabilities& caps, TUploadRecord& record) {
    try {
        Dispatch(packet, caps, record);
    } catch (const TQuillonError& e) {
        record.Errors.push_back("packet " + std::to_string(packet.PacketId) + ": " + e.what());
    }
}
