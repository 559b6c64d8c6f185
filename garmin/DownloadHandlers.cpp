#include "base/QuillonError.h"
#include "garmin/FreshWaypoint.h"
#include "garmin/Garmin.h"
#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/RecordBytes.h"
#include "garmin/records/TrackPointFormats.h"

namespace {

constexpr std::size_t RoutePointsStep = 32;
constexpr std::size_t TrackPointsStep = 128;

// Hands a finished route or track out once and starts the next one empty, even when the
// handler fails: otherwise the next points would be added to this one and handed out again.
template <class TRecord, class TEvent>
void HandOut(TGarmin& sender, TRecord& record, const TEvent& event) {
    if (record.Count < 1) return;
    struct TEmptyAfter {
        TRecord& Record;
        ~TEmptyAfter() { Record.Count = 0; }
    } emptyAfter{record};
    if (event) event(sender, record);
}

std::size_t Slot(std::int32_t count) { return static_cast<std::size_t>(count); }

}  // namespace

void TGarmin::ProgressStep() {
    ++RecordNumber;
    if (StatusDlg) StatusDlg->SetProgress(StatusDlg->GetPosition() + 1);
}

// A record that cannot be decoded is left out and reported; the transfer goes on.
bool TGarmin::Decoded(const TGarPacket& packet, const std::function<void()>& decode) {
    try {
        decode();
        return true;
    } catch (const TQuillonError& error) {
        if (OnRxSkipped) OnRxSkipped(*this, {*RecordKindOf(packet.PacketId), RecordNumber, error.what()});
        return false;
    }
}

void TGarmin::HandleRecords(const TGarPacket& packet) {
    RecordNumber = 0;
    if (packet.Data.size() < 2) return;
    AnnouncedRecords = TRecordReader(packet.Data).U16(0);
    if (!StatusDlg) return;
    StatusDlg->SetMax(*AnnouncedRecords);
    StatusDlg->SetProgress(0);
}

void TGarmin::HandleWaypoint(const TGarPacket& packet) {
    ProgressStep();
    TGarminWaypoint waypoint = FreshWaypoint();
    if (!Decoded(packet, [&] { DecodeWaypoint(packet, waypoint, CapabilitySets.WaypointProtocols); })) return;
    if (OnRxWaypoint) OnRxWaypoint(*this, waypoint);
}

void TGarmin::HandleRouteHeader(const TGarPacket& packet) {
    ProgressStep();
    RxRoute.Count = 0;
    DecodeRouteHeader(packet.Data, CapabilitySets.RouteProtocols, RxRoute);
}

void TGarmin::HandleRouteWaypoint(const TGarPacket& packet) {
    ProgressStep();
    if (RxRoute.Points.size() <= Slot(RxRoute.Count)) RxRoute.Points.resize(RxRoute.Points.size() + RoutePointsStep);
    TGarminWaypoint& point = RxRoute.Points[Slot(RxRoute.Count)];
    point = FreshWaypoint();
    if (Decoded(packet, [&] { DecodeWaypoint(packet, point, CapabilitySets.RouteProtocols); })) ++RxRoute.Count;
}

void TGarmin::HandleRouteLink(const TGarPacket&) { ProgressStep(); }

void TGarmin::HandleTrackHeader(const TGarPacket& packet) {
    ProgressStep();
    RxTrack.Name.clear();
    if (packet.Data.size() < 3) return;
    RxTrack.Count = 0;
    RxTrack.Hidden = packet.Data[0] == '\0';
    RxTrack.Color = GarminColorToColor(static_cast<std::uint8_t>(packet.Data[1]));
    if (!CapabilitySets.TrackProtocols.Contains(TGarminProtocol::D310)) return;
    const TRecordReader reader(packet.Data);
    RxTrack.Name = reader.Trimmed(2, reader.ZeroTerminated(2).size());
}

void TGarmin::HandleTrackPoint(const TGarPacket& packet) {
    ProgressStep();
    if (RxTrack.Points.size() <= Slot(RxTrack.Count)) RxTrack.Points.resize(Slot(RxTrack.Count) + TrackPointsStep);
    TGarminTrackPoint& point = RxTrack.Points[Slot(RxTrack.Count)];
    if (Decoded(packet, [&] { DecodeTrackPoint(packet, point, CapabilitySets.TrackProtocols); })) ++RxTrack.Count;
}

void TGarmin::HandleTransferComplete() {
    FlushRoute();
    FlushTrack();
    if (StatusDlg && StatusDlg->IsShowing()) StatusDlg->EndModalOk();
}

void TGarmin::FlushRoute() { HandOut(*this, RxRoute, OnRxRoute); }

void TGarmin::FlushTrack() { HandOut(*this, RxTrack, OnRxTrack); }
