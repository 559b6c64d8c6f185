/*
 * Runs one transfer at a time behind a modal status dialog. RunTransfer stores what is to be sent,
 * asks the receiver for its product data and waits in the dialog; packets handled meanwhile are
 * acknowledged, acted on and, once they make the capabilities known, start the actual upload or
 * download. TransferMode carries the choice from RunTransfer to StartTransfer, and Identified
 * keeps that start to one per product request.
 */
#include "garmin/GarminXfer.h"

#include <algorithm>
#include <exception>

#include "garmin/QuillonError.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"

// The closing steps of a transfer, run however its modal wait is left (an error included).
class TGarmin::TTransferEnd {
public:
    TTransferEnd(TGarmin& garmin, bool ownsDialog) : Garmin(garmin), OwnsDialog(ownsDialog) {}
    // A copy would run the closing steps twice.
    TTransferEnd(const TTransferEnd&) = delete;
    TTransferEnd& operator=(const TTransferEnd&) = delete;
    ~TTransferEnd() {
        Garmin.ClearQueue();
        Garmin.TransferMode = NoTransfer;
        Garmin.TxWaypoints.clear();
        // A transfer started from inside another must not pull the outer one's dialog away.
        if (OwnsDialog) Garmin.StatusDlg.reset();
    }

private:
    TGarmin& Garmin;
    bool OwnsDialog;
};

TGarmin::TGarmin(TGarminUi& ui) : Ui(ui) {}

TGarmin::~TGarmin() = default;

void TGarmin::DownloadWaypoints() {
    RunTransfer(WaypointDownload, [] {});
}

void TGarmin::DownloadRoutes() {
    RunTransfer(RouteDownload, [] {});
}

void TGarmin::DownloadTracks() {
    RunTransfer(TrackDownload, [this] { RxTrack.Count = 0; });
}

void TGarmin::UploadWaypoints(const std::vector<TGarminWaypoint>& waypoints) {
    RunTransfer(WaypointUpload, [&] { TxWaypoints = waypoints; });
}

void TGarmin::UploadRoute(const std::string& name, const TGarminRoute& route) {
    RunTransfer(RouteUpload, [&] {
        // A Count beyond the points the route holds is taken as the points there are.
        const std::size_t count = std::min(route.Points.size(), static_cast<std::size_t>(std::max(route.Count, 0)));
        // A negative Count is raised to 0 before the cast, which would otherwise turn -1 into a
        // huge size. Count 5 with 3 points gives 3, and Count -1 gives 0, so the end iterator
        // stays within the route.
        TxRoutePoints.assign(route.Points.begin(), route.Points.begin() + static_cast<std::ptrdiff_t>(count));
        TxRouteCount = static_cast<std::int32_t>(count);
        TxRouteName = name;
    });
}

void TGarmin::RunTransfer(TTransferMode mode, const std::function<void()>& prepare) {
    QueueProgress = false;
    // A dialog that already exists belongs to an outer transfer: this one resets and reuses it,
    // and leaves it in place at the end.
    const bool ownsDialog = !StatusDlg;
    if (ownsDialog)
        StatusDlg = Ui.CreateStatusDialog();
    else
        StatusDlg->Reset();
    // Built before the null test and before anything is queued, so that a missing dialog, a
    // failing prepare or a failing send also leaves no transfer mode behind.
    TTransferEnd end(*this, ownsDialog);
    if (!StatusDlg) throw TQuillonError("The transfer status dialog could not be created");
    ClearQueue();
    prepare();
    TransferMode = mode;
    StatusDlg->SetMessage("Initialize GPS");
    RequestProduct();
    StatusDlg->Execute();
}

void TGarmin::RequestProduct() {
    // Cleared so that the answer to this request starts the new transfer, even if an earlier one
    // already identified the receiver.
    Identified = false;
    SendPacket({Pid::ProductRqst, std::string(2, '\0')});
}

bool TGarmin::CanTransmit() const { return static_cast<bool>(OnTx); }

// Calls OnTx without a test of its own, so CanTransmit must hold first.
void TGarmin::TransmitFrame(const std::string& frame) { OnTx(*this, frame); }

// Null when no dialog is open. The engine keeps ownership, and the pointer dies with the transfer
// that created the dialog.
TXferStatus* TGarmin::StatusDialog() { return StatusDlg.get(); }

bool TGarmin::AskInitTimeout(const std::string& text) { return Ui.AskInitTimeout(text); }

void TGarmin::HandlePacket(const TGarPacket& packet) {
    ++PacketCount;
    try {
        // Acknowledged before it is acted on, so a packet whose handling fails is still
        // acknowledged. ACK and NAK get no answer, or each acknowledgement would call for another.
        if (packet.PacketId != Pid::Ack && packet.PacketId != Pid::Nak) SendAck(packet.PacketId);
        Act(packet);
        // Must follow Act, which fills the capability sets that Identify reads. If Act throws,
        // this is skipped and the transfer is not started by this packet.
        if (packet.PacketId == Pid::ProductData || packet.PacketId == Pid::ProtocolArray) Identify();
    } catch (const std::exception& e) {
        Ui.ReportError(e.what());
    }
}

void TGarmin::Act(const TGarPacket& packet) {
    switch (packet.PacketId) {
        case Pid::Ack: HandleAck(packet); break;
        case Pid::XferCmplt: HandleTransferComplete(); break;
        case Pid::Nak: ResendHead(); break;
        case Pid::Records: HandleRecords(packet); break;
        case Pid::RteHdr:
            // The finished route goes out before the new header overwrites it; the same holds for
            // tracks below.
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
        default: break;
    }
}

void TGarmin::HandleProductData(const TGarPacket& packet) {
    // The parse stands first in the condition because it must run even when no dialog is open.
    if (ParseProductData(packet, ProductIdentity, CapabilitySets) && StatusDlg)
        StatusDlg->SetMessage(ProductStatusMessage(ProductIdentity));
}

void TGarmin::Identify() {
    if (CapabilitySets.PvtProtocols.Contains(TGarminProtocol::D800)) SendCommand(Cmnd::StopPvtData);
    // While all sets are still empty nothing starts, and a later product data or protocol array
    // packet tries again.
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
        // A download only sends its command here; the records then come back through HandlePacket.
        case TrackDownload: SendCommand(Cmnd::TransferTrk); break;
        case RouteDownload: SendCommand(Cmnd::TransferRte); break;
        case WaypointDownload: SendCommand(Cmnd::TransferWpt); break;
        default: break;
    }
}
