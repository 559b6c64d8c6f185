/*
 * Turns the packets of a download into waypoints, routes and tracks for the host's handlers. A
 * waypoint is decoded and handed out at once, while routes and tracks gather point by point in
 * ReceivedRoute and ReceivedTrack until the next header or the transfer complete flushes them.
 * Each record first advances the count that progress, skip reports and MissingRecords share.
 */
#include "base/QuillonError.h"
#include "garmin/FreshWaypoint.h"
#include "garmin/Garmin.h"
#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/RecordBytes.h"
#include "garmin/records/TrackPointFormats.h"

namespace {

// Hands a finished route or track out once and starts the next one empty, even when the
// handler fails: otherwise the next points would be added to this one and handed out again.
template <class TRecord, class TEvent>
void HandOut(TRecord& record, const TEvent& event) {
    // A header without points is not handed out, and a second flush in a row does nothing.
    if (record.Points.empty()) return;
    struct TEmptyAfter {
        TRecord& Record;
        ~TEmptyAfter() { Record.Points.clear(); }
    } emptyAfter{record};
    if (event) event(record);
}

}  // namespace

void TGarmin::ProgressStep() {
    ++RecordNumber;
    SetProgressPosition(ProgressPosition + 1);
}

// A record that cannot be decoded is left out and reported; the transfer goes on.
bool TGarmin::Decoded(const TGarminPacket& packet, const std::function<void()>& decode) {
    try {
        decode();
        return true;
    } catch (const TQuillonError& error) {
        // The packet id must have a record kind here, as the optional is read without a test.
        // RecordNumber counts from 1, because ProgressStep ran before the decoding.
        if (OnSkipped) OnSkipped({*RecordKindOf(packet.PacketId), RecordNumber, error.what()});
        return false;
    }
}

void TGarmin::HandleRecords(const TGarminPacket& packet) {
    RecordNumber = 0;
    if (packet.Data.size() < 2) return;
    // With 5 announced and 3 handled, MissingRecords gives 2 and the transfer ends as Incomplete.
    AnnouncedRecords = TRecordReader(packet.Data).U16(0);
    SetProgressRange(*AnnouncedRecords);
    SetProgressPosition(0);
}

void TGarmin::HandleWaypoint(const TGarminPacket& packet) {
    ProgressStep();
    TGarminWaypoint waypoint = FreshWaypoint();
    if (!Decoded(packet, [&] { DecodeWaypoint(packet, waypoint, CapabilitySets.WaypointProtocols); })) return;
    if (OnWaypoint) OnWaypoint(waypoint);
}

void TGarmin::HandleRouteHeader(const TGarminPacket& packet) {
    ProgressStep();
    ReceivedRoute.Points.clear();
    DecodeRouteHeader(packet.Data, CapabilitySets.RouteProtocols, ReceivedRoute);
}

void TGarmin::HandleRouteWaypoint(const TGarminPacket& packet) {
    ProgressStep();
    TGarminWaypoint point = FreshWaypoint();
    if (Decoded(packet, [&] { DecodeWaypoint(packet, point, CapabilitySets.RouteProtocols); }))
        ReceivedRoute.Points.push_back(std::move(point));
}

// Links carry nothing that is kept, but they must be counted, or MissingRecords would take them
// for lost.
void TGarmin::HandleRouteLink(const TGarminPacket&) { ProgressStep(); }

void TGarmin::HandleTrackHeader(const TGarminPacket& packet) {
    ProgressStep();
    ReceivedTrack.Name.clear();
    if (packet.Data.size() < 3) return;
    ReceivedTrack.Points.clear();
    // Byte 0 is zero for a hidden track, byte 1 is the colour and the name starts at byte 2: 01 02
    // 'A' 'B' 00 is a visible track of colour 2 named AB.
    ReceivedTrack.Hidden = packet.Data[0] == '\0';
    ReceivedTrack.Color = GarminColorToColor(static_cast<std::uint8_t>(packet.Data[1]));
    if (!CapabilitySets.TrackProtocols.Contains(TGarminProtocol::D310) &&
        !CapabilitySets.TrackProtocols.Contains(TGarminProtocol::D312))
        return;
    const TRecordReader reader(packet.Data);
    ReceivedTrack.Name = reader.Trimmed(2, reader.ZeroTerminated(2).size());
}

void TGarmin::HandleTrackPoint(const TGarminPacket& packet) {
    ProgressStep();
    TGarminTrackPoint point;
    if (Decoded(packet, [&] { DecodeTrackPoint(packet, point, CapabilitySets.TrackProtocols); }))
        ReceivedTrack.Points.push_back(point);
}

void TGarmin::HandleTransferComplete() {
    FlushRoute();
    FlushTrack();
    // Only marks the end: the transfer is closed once the outermost event is over, so the last
    // route and track reach their handlers before OnTransferEnd.
    End(true);
}

void TGarmin::FlushRoute() { HandOut(ReceivedRoute, OnRoute); }

void TGarmin::FlushTrack() { HandOut(ReceivedTrack, OnTrack); }
