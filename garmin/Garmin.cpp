#include "garmin/Garmin.h"

#include <algorithm>
#include <exception>

#include "base/QuillonError.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/platform/LocalTime.h"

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

bool TGarmin::DownloadWaypoints() {
    return RunTransfer(WaypointDownload, [] {});
}

bool TGarmin::DownloadRoutes() {
    return RunTransfer(RouteDownload, [] {});
}

bool TGarmin::DownloadTracks() {
    return RunTransfer(TrackDownload, [this] { RxTrack.Count = 0; });
}

bool TGarmin::UploadWaypoints(std::span<const TGarminWaypoint> waypoints) {
    return RunTransfer(WaypointUpload, [&] { TxWaypoints = waypoints; });
}

bool TGarmin::UploadRoute(const std::string& name, const TGarminRoute& route) {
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

bool TGarmin::RunTransfer(TTransferMode mode, const std::function<void()>& prepare, bool identify) {
    QueueProgress = false;
    Cancelled = false;
    CancelledFor.clear();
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
    return !Cancelled && StatusDlg->Execute();
}

void TGarmin::RequestProduct() {
    Identified = false;
    SendPacket({Pid::ProductRqst, std::string(2, '\0')});
}

bool TGarmin::CanTransmit() const { return static_cast<bool>(OnTx); }

void TGarmin::TransmitFrame(const std::string& frame) { OnTx(*this, frame); }

void TGarmin::HandlePacket(const TGarPacket& packet) {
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
        case TrackDownload: SendCommand(Cmnd::TransferTrk); break;
        case RouteDownload: SendCommand(Cmnd::TransferRte); break;
        case WaypointDownload: SendCommand(Cmnd::TransferWpt); break;
        case LineRateChange: AskLineRate(); break;
        default: break;
    }
}
