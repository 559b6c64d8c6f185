#include "garmin/Garmin.h"

#include <algorithm>
#include <exception>

#include "base/QuillonError.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/platform/LocalTime.h"
#include "garmin/records/RecordBytes.h"

// The closing steps of a transfer, run however its modal wait is left (an error included).
class TGarmin::TTransferEnd {
public:
    TTransferEnd(TGarmin& garmin, bool ownsDialog) : Garmin(garmin), OwnsDialog(ownsDialog) {}
    TTransferEnd(const TTransferEnd&) = delete;
    TTransferEnd& operator=(const TTransferEnd&) = delete;
    ~TTransferEnd() {
        Garmin.ClearQueue();
        Garmin.TransferMode = NoTransfer;
        Garmin.TxWaypoints = {};
        Garmin.TxRoutePoints = {};
        Garmin.Negotiation.Step = TRateStep::Idle;
        // A transfer started from inside another must not pull the outer one's dialog away.
        if (OwnsDialog) Garmin.StatusDlg.reset();
    }

private:
    TGarmin& Garmin;
    bool OwnsDialog;
};

TGarmin::TGarmin(TGarminUi& ui) : Ui(ui) {}

TGarmin::~TGarmin() = default;

TTransferOutcome TGarmin::DownloadWaypoints() {
    return RunTransfer(WaypointDownload, [] {});
}

TTransferOutcome TGarmin::DownloadRoutes() {
    return RunTransfer(RouteDownload, [] {});
}

TTransferOutcome TGarmin::DownloadTracks() {
    return RunTransfer(TrackDownload, [this] { RxTrack.Count = 0; });
}

TTransferOutcome TGarmin::UploadWaypoints(std::span<const TGarminWaypoint> waypoints) {
    return RunTransfer(WaypointUpload, [&] { TxWaypoints = waypoints; });
}

TTransferOutcome TGarmin::UploadRoute(const std::string& name, const TGarminRoute& route) {
    return RunTransfer(RouteUpload, [&] {
        // A Count beyond the points the route holds is taken as the points there are.
        const std::size_t count = std::min(route.Points.size(), static_cast<std::size_t>(std::max(route.Count, 0)));
        TxRoutePoints = std::span<const TGarminWaypoint>(route.Points).first(count);
        TxRouteName = name;
    });
}

void TGarmin::Cancel(const std::string& reason) {
    if (!Cancelled) CancelledFor = reason;
    Cancelled = true;
    ClearQueue();
    if (StatusDlg) StatusDlg->EndModalCancel();
}

TTransferOutcome TGarmin::RunTransfer(TTransferMode mode, const std::function<void()>& prepare, bool identify) {
    QueueProgress = false;
    Cancelled = false;
    CancelledFor.clear();
    NotSupported = false;
    RecordNumber = 0;
    AnnouncedRecords.reset();
    const bool ownsDialog = !StatusDlg;
    if (ownsDialog)
        StatusDlg = Ui.CreateStatusDialog();
    else
        StatusDlg->Reset();
    TTransferEnd end(*this, ownsDialog);
    if (!StatusDlg) throw TQuillonError("The transfer status dialog could not be created");
    ClearQueue();
    // Every time of one transfer is converted in the zone in force at its start.
    ReadLocalZone();
    prepare();
    TransferMode = mode;
    if (identify) {
        StatusDlg->SetMessage("Initialize GPS");
        RequestProduct();
    } else {
        StartTransfer();
    }
    if (Cancelled || !StatusDlg->Execute()) {
        AbortTransfer();
        return TTransferOutcome::Cancelled;
    }
    if (NotSupported) return TTransferOutcome::NotSupported;
    return MissingRecords() > 0 ? TTransferOutcome::Incomplete : TTransferOutcome::Completed;
}

std::int32_t TGarmin::MissingRecords() const {
    return AnnouncedRecords ? std::max(*AnnouncedRecords - RecordNumber, 0) : 0;
}

void TGarmin::RequestProduct() {
    Identified = false;
    ForgetLastPacket();
    SendPacket({Pid::ProductRqst, std::string(2, '\0')});
}

// Sent once and never again: the transfer is over, and the receiver stops sending, so that the
// next transfer finds a quiet line.
void TGarmin::AbortTransfer() {
    ClearQueue();
    SendCommand(Cmnd::AbortTransfer);
    ClearQueue();
}

// Records, their count and the transfer complete belong to the running download once the
// receiver is identified, and only those of its kind and command. Before that, in an upload,
// or of another kind, they are what an earlier transfer left: resent because our
// acknowledgement was lost, or still coming after a cancel. Outside a transfer all are taken.
bool TGarmin::IsLeftover(const TGarPacket& packet) const {
    const std::optional<TRecordKind> kind = RecordKindOf(packet.PacketId);
    const bool complete = packet.PacketId == Pid::XferCmplt;
    if (TransferMode == NoTransfer || !(kind || complete || packet.PacketId == Pid::Records)) return false;
    const std::optional<TRecordKind> running = DownloadKind();
    if (!Identified || !running) return true;
    if (kind) return *kind != *running;
    // A transfer complete without its command number cannot be told apart; it is taken.
    return complete && packet.Data.size() >= 2 && TRecordReader(packet.Data).U16(0) != TransferCommand(*running);
}

// An answer shows that its request arrived: the receiver sends its product data only after it
// took the product request, and a download's packets only after it took the command. So a
// request whose ACK was damaged on the line is not sent again: the receiver would answer it
// anew, a whole transfer twice.
void TGarmin::TakeAsAcknowledgement(const TGarPacket& packet) {
    if (packet.PacketId == Pid::ProductData || packet.PacketId == Pid::ProtocolArray)
        AcknowledgeHead(Pid::ProductRqst);
    else if (DownloadKind() && (RecordKindOf(packet.PacketId) || packet.PacketId == Pid::Records))
        AcknowledgeHead(Pid::CommandData);
}

std::optional<TRecordKind> TGarmin::DownloadKind() const {
    switch (TransferMode) {
        case WaypointDownload: return TRecordKind::Waypoint;
        case RouteDownload: return TRecordKind::Route;
        case TrackDownload: return TRecordKind::Track;
        default: return std::nullopt;
    }
}

bool TGarmin::CanTransmit() const { return static_cast<bool>(OnTx); }

void TGarmin::TransmitFrame(const std::string& frame) { OnTx(*this, frame); }

void TGarmin::HandlePacket(const TGarPacket& packet) {
    if (IsLeftover(packet)) return;
    TakeAsAcknowledgement(packet);
    try {
        Act(packet);
        if (packet.PacketId == Pid::ProductData || packet.PacketId == Pid::ProtocolArray) Identify();
    } catch (const std::exception& e) {
        Ui.ReportError(e.what());
    }
}

// From here on, every acknowledgement of an upload moves the bar, and the one of the last
// packet ends the transfer.
void TGarmin::QueueAdvanced(std::int32_t remaining) {
    if (TransferMode == LineRateChange) return RateQueueAdvanced(remaining);
    if (!StatusDlg || !QueueProgress) return;
    StatusDlg->SetProgress(StatusDlg->GetMax() - remaining);
    if (remaining == 0) StatusDlg->EndModalOk();
}

// Declining to keep trying ends the wait with OK, as the receiver's own transfer end would.
void TGarmin::InitTimeout() {
    if (!Ui.AskInitTimeout() && StatusDlg) StatusDlg->EndModalOk();
}

void TGarmin::Act(const TGarPacket& packet) {
    switch (packet.PacketId) {
        case Pid::XferCmplt: HandleTransferComplete(); break;
        case Pid::Records: HandleRecords(packet); break;
        case Pid::RteHdr:
            FlushRoute();
            HandleRouteHeader(packet);
            break;
        case Pid::RteWptData: HandleRouteWaypoint(packet); break;
        case Pid::TrkData: HandleTrackPoint(packet); break;
        case Pid::WptData: HandleWaypoint(packet); break;
        case Pid::RteLinkData: HandleRouteLink(packet); break;
        case Pid::TrkHdr:
            FlushTrack();
            HandleTrackHeader(packet);
            break;
        case Pid::ProtocolArray: ParseProtocolArray(packet, CapabilitySets); break;
        case Pid::ProductData: HandleProductData(packet); break;
        case Pid::BaudAcpt: HandleRateAnswer(packet); break;
        default: break;
    }
}

void TGarmin::HandleProductData(const TGarPacket& packet) {
    if (ParseProductData(packet, ProductIdentity, CapabilitySets) && StatusDlg)
        StatusDlg->SetMessage(ProductStatusMessage(ProductIdentity));
}

void TGarmin::Identify() {
    if (CapabilitySets.PvtProtocols.Contains(TGarminProtocol::D800)) SendCommand(Cmnd::StopPvtData);
    if (Identified || CapabilitySets.AllEmpty()) return;
    // Set before the start: the route-number question lets further packets in meanwhile, and
    // a later 253/255 must not start the upload a second time, nor re-queue a failed one.
    Identified = true;
    StartTransfer();
}

void TGarmin::StartTransfer() {
    switch (TransferMode) {
        case RouteUpload: SendRoute(); break;
        case WaypointUpload: SendWaypoints(); break;
        case TrackDownload: StartDownload(CapabilitySets.TrackProtocols, Cmnd::TransferTrk); break;
        case RouteDownload: StartDownload(CapabilitySets.RouteProtocols, Cmnd::TransferRte); break;
        case WaypointDownload: StartDownload(CapabilitySets.WaypointProtocols, Cmnd::TransferWpt); break;
        case LineRateChange: AskLineRate(); break;
        default: break;
    }
}

// A receiver without a protocol for the transfer would not answer its command: the transfer
// ends at once instead of waiting for an answer that never comes.
void TGarmin::StartDownload(const TGarminProtocols& protocols, std::uint16_t command) {
    if (!protocols.Empty()) return SendCommand(command);
    NotSupported = true;
    if (StatusDlg) StatusDlg->EndModalOk();
}
