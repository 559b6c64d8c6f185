#include "garmin/Garmin.h"

#include <algorithm>
#include <exception>

#include "base/QuillonError.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/platform/LocalTime.h"
#include "garmin/records/RecordBytes.h"

TGarmin::TGarmin(std::unique_ptr<TPacketLink> link, TOperation& operation)
    : PacketLink(std::move(link)), Operation(operation) {
    PacketLink->OnPacket = [this](const TGarminPacket& packet) { Handle([&] { HandlePacket(packet); }); };
    PacketLink->OnQueueAdvanced = [this](std::int32_t remaining) { Handle([&] { QueueAdvanced(remaining); }); };
    PacketLink->OnRequestUnanswered = [this] { Handle([this] { RequestUnanswered(); }); };
    PacketLink->OnFailed = [this](const TLinkFailure& failure) {
        if (OnFailed) OnFailed(failure);
    };
}

TGarmin::~TGarmin() = default;

// A failure that escapes the outermost event is the link's or the line's: it is reported before
// the transfer it ended is closed, so that the host hears why first.
void TGarmin::Handle(const std::function<void()>& event) {
    ++EventDepth;
    try {
        event();
    } catch (...) {
        if (EventDepth > 1) {
            --EventDepth;
            throw;
        }
        Fail(std::current_exception());
    }
    LeaveEvent();
}

void TGarmin::LeaveEvent() {
    if (--EventDepth == 0) CloseEndedTransfer();
}

// A failure in the handling of one event ends that handling only.
void TGarmin::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Operation.ReportError(e.what());
    }
}

void TGarmin::Fail(const std::exception_ptr& error) {
    if (OnFailed) OnFailed(FailureOf(error));
}

void TGarmin::TimerTick(std::int32_t elapsed) {
    Handle([this, elapsed] {
        TickLineRate(elapsed);
        PacketLink->TimerTick(elapsed);
    });
}

void TGarmin::StartDownload(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return Start(WaypointDownload, [] {});
        case TRecordKind::Route: return Start(RouteDownload, [] {});
        case TRecordKind::Track: break;
    }
    Start(TrackDownload, [this] { ReceivedTrack.Points.clear(); });
}

void TGarmin::StartWaypointUpload(std::span<const TGarminWaypoint> waypoints, TSentName sentName) {
    Start(WaypointUpload, [&] {
        WaypointsToSend = waypoints;
        SentName = std::move(sentName);
    });
}

void TGarmin::StartRouteUpload(const std::string& name, const TGarminRoute& route, TSentName sentName,
                               std::optional<std::int32_t> number) {
    Start(RouteUpload, [&] {
        RoutePointsToSend = route.Points;
        RouteNameToSend = name;
        RouteNumberToSend = number;
        SentName = std::move(sentName);
    });
}

void TGarmin::StartTrackUpload(std::span<const TGarminTrack> tracks) {
    Start(TrackUpload, [&] { TracksToSend = tracks; });
}

void TGarmin::Cancel(const std::string& reason) {
    Handle([&] {
        if (!Cancelled) CancelledFor = reason;
        Cancelled = true;
        PacketLink->ClearQueue();
        if (Running()) End(false);
    });
}

void TGarmin::Start(TTransferMode mode, const std::function<void()>& prepare, bool identify) {
    if (Running()) throw TQuillonError("A transfer is already running");
    ++TransferNumber;
    QueueProgress = false;
    Cancelled = false;
    CancelledFor.clear();
    NotSupported = false;
    AskingKeepTrying = false;
    Ending.reset();
    RecordNumber = 0;
    AnnouncedRecords.reset();
    ProgressMax = 100;
    ProgressPosition = 0;
    PacketLink->ClearQueue();
    // Every time of one transfer is converted in the zone in force at its start.
    ReadLocalZone();
    prepare();
    TransferMode = mode;
    Operation.BeginProgress();
    // A failure to send the first packet goes to the caller, and no transfer runs.
    ++EventDepth;
    try {
        if (identify) {
            SetText("Initialize GPS");
            RequestProduct();
        } else {
            StartTransfer();
        }
    } catch (...) {
        --EventDepth;
        Ending.reset();
        CloseTransfer();
        throw;
    }
    LeaveEvent();
}

// The first end counts: a cancel right after the transfer completed does not undo it.
void TGarmin::End(bool completed) {
    if (Running() && !Ending) Ending = completed;
}

void TGarmin::CloseEndedTransfer() {
    if (!Ending) return;
    TTransferOutcome outcome = TTransferOutcome::Cancelled;
    if (*Ending)
        outcome = NotSupported           ? TTransferOutcome::NotSupported
                  : MissingRecords() > 0 ? TTransferOutcome::Incomplete
                                         : TTransferOutcome::Completed;
    Ending.reset();
    // Closed first: a cancel that the abort's own sending causes finds nothing left to end.
    CloseTransfer();
    try {
        if (outcome == TTransferOutcome::Cancelled) AbortTransfer();
    } catch (...) {
        Fail(std::current_exception());
    }
    if (OnTransferEnd) OnTransferEnd(outcome);
}

void TGarmin::CloseTransfer() {
    PacketLink->ClearQueue();
    PacketLink->SetUploading(false);
    TransferMode = NoTransfer;
    WaypointsToSend = {};
    RoutePointsToSend = {};
    SentName = nullptr;
    Negotiation.Step = TRateStep::Idle;
    AskingKeepTrying = false;
}

std::function<void(const std::function<void()>&)> TGarmin::ForThisTransfer() {
    return [this, transfer = TransferNumber](const std::function<void()>& answer) {
        if (transfer != TransferNumber || !Running() || Ending) return;
        Handle([&] { Guarded(answer); });
    };
}

std::int32_t TGarmin::MissingRecords() const {
    return AnnouncedRecords ? std::max(*AnnouncedRecords - RecordNumber, 0) : 0;
}

void TGarmin::SendCommand(std::uint16_t command) { PacketLink->SendPacket(CommandPacket(command)); }

void TGarmin::RequestProduct() {
    Identified = false;
    PacketLink->ForgetLastPacket();
    PacketLink->SendPacket({Pid::ProductRqst, std::string(2, '\0')});
}

// Sent once and never again: the transfer is over, and the receiver stops sending, so that the
// next transfer finds a quiet line.
void TGarmin::AbortTransfer() {
    PacketLink->ClearQueue();
    SendCommand(DeviceCommand::AbortTransfer);
    PacketLink->ClearQueue();
}

// Records, their count and the transfer complete belong to the running download once the
// receiver is identified, and only those of its kind and command. Before that, in an upload,
// or of another kind, they are what an earlier transfer left: resent because our
// acknowledgement was lost, or still coming after a cancel. Outside a transfer all are taken.
bool TGarmin::IsLeftover(const TGarminPacket& packet) const {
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
void TGarmin::TakeAsAcknowledgement(const TGarminPacket& packet) {
    if (packet.PacketId == Pid::ProductData || packet.PacketId == Pid::ProtocolArray)
        PacketLink->TakeAsAcknowledged(Pid::ProductRqst);
    else if (DownloadKind() && (RecordKindOf(packet.PacketId) || packet.PacketId == Pid::Records))
        PacketLink->TakeAsAcknowledged(Pid::CommandData);
}

std::optional<TRecordKind> TGarmin::DownloadKind() const {
    switch (TransferMode) {
        case WaypointDownload: return TRecordKind::Waypoint;
        case RouteDownload: return TRecordKind::Route;
        case TrackDownload: return TRecordKind::Track;
        default: return std::nullopt;
    }
}

void TGarmin::HandlePacket(const TGarminPacket& packet) {
    if (IsLeftover(packet)) return;
    TakeAsAcknowledgement(packet);
    Guarded([&] {
        DispatchPacket(packet);
        if (packet.PacketId == Pid::ProductData || packet.PacketId == Pid::ProtocolArray) Identify();
    });
}

// From here on, every acknowledgement of an upload moves the bar, and the one of the last
// packet ends the transfer.
void TGarmin::QueueAdvanced(std::int32_t remaining) {
    if (TransferMode == LineRateChange) return RateQueueAdvanced(remaining);
    if (!QueueProgress) return;
    SetProgressPosition(ProgressMax - remaining);
    if (remaining == 0) End(true);
}

// The question waits for its answer while the line goes on; declining to keep trying ends the
// transfer as the receiver's own transfer end would.
void TGarmin::RequestUnanswered() {
    // A NAK resends the request while the question is open; its silence asks nothing more.
    if (AskingKeepTrying) return;
    AskingKeepTrying = true;
    Operation.AskKeepTrying([answered = ForThisTransfer(), this](bool keepTrying) {
        answered([&] {
            AskingKeepTrying = false;
            if (keepTrying)
                PacketLink->Resend();
            else
                End(true);
        });
    });
}

void TGarmin::DispatchPacket(const TGarminPacket& packet) {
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

void TGarmin::HandleProductData(const TGarminPacket& packet) {
    if (ParseProductData(packet, ProductIdentity, CapabilitySets)) SetText(ProductStatusMessage(ProductIdentity));
}

void TGarmin::Identify() {
    if (CapabilitySets.PvtProtocols.Contains(TGarminProtocol::D800)) SendCommand(DeviceCommand::StopPvtData);
    if (Identified || CapabilitySets.AllEmpty()) return;
    // Set before the start: the route-number question lets further packets in meanwhile, and
    // a later 253/255 must not start the upload a second time, nor re-queue a failed one.
    Identified = true;
    StartTransfer();
}

void TGarmin::StartTransfer() {
    PacketLink->SetUploading(TransferMode == WaypointUpload || TransferMode == RouteUpload ||
                             TransferMode == TrackUpload);
    switch (TransferMode) {
        case RouteUpload: SendRoute(); break;
        case WaypointUpload: SendWaypoints(); break;
        case TrackUpload: SendTracks(); break;
        case TrackDownload: StartDownload(CapabilitySets.TrackProtocols, DeviceCommand::TransferTrk); break;
        case RouteDownload: StartDownload(CapabilitySets.RouteProtocols, DeviceCommand::TransferRte); break;
        case WaypointDownload: StartDownload(CapabilitySets.WaypointProtocols, DeviceCommand::TransferWpt); break;
        case LineRateChange: AskLineRate(); break;
        default: break;
    }
}

// A receiver without a protocol for the transfer would not answer its command: the transfer
// ends at once instead of waiting for an answer that never comes.
void TGarmin::StartDownload(const TGarminProtocols& protocols, std::uint16_t command) {
    if (!protocols.Empty()) return SendCommand(command);
    NotSupported = true;
    End(true);
}

void TGarmin::SetText(const std::string& text) {
    if (Running()) Operation.SetText(text);
}

void TGarmin::SetProgressRange(std::int32_t max) {
    if (!Running()) return;
    ProgressMax = max;
    Operation.SetProgressRange(max);
}

void TGarmin::SetProgressPosition(std::int32_t position) {
    if (!Running()) return;
    ProgressPosition = position;
    Operation.SetProgressPosition(position);
}
