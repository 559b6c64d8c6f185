#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "garmin/GarminUi.h"
#include "garmin/LineRates.h"
#include "garmin/SkippedRecord.h"
#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarPacket.h"
#include "garmin/link/GarminLink.h"
#include "garmin/records/GarminRecords.h"

class TGarmin;

using TGarminTxEvent = std::function<void(TGarmin& sender, const std::string& data)>;
using TGarminRxWaypointEvent = std::function<void(TGarmin& sender, const TGarminWaypoint& waypoint)>;
using TGarminRxRouteEvent = std::function<void(TGarmin& sender, const TGarminRoute& route)>;
using TGarminRxTrackEvent = std::function<void(TGarmin& sender, const TGarminTrack& track)>;
using TGarminRxSkippedEvent = std::function<void(TGarmin& sender, const TSkippedRecord& record)>;

// How a transfer ended: the receiver or the last acknowledgement ended it, the receiver ended it
// with fewer records than it announced, the receiver has no protocol for it (nothing was asked),
// or it was cancelled.
enum class TTransferOutcome { Completed, Incomplete, NotSupported, Cancelled };

// Lets every byte sent so far leave the host's port, then sets the port to `baud`; throws
// TQuillonError when the port cannot take that rate.
using TGarminLineRateEvent = std::function<void(TGarmin& sender, std::int32_t baud)>;

// Carries out one transfer at a time with a Garmin receiver. It never touches a port: frames
// leave through OnTx, received bytes come in through ReceiveData, and the host calls TimerTick
// every 1000 ms. Transfer operations are modal: they return when the status dialog's Execute
// returns. A transfer takes only what belongs to it: records of its own kind once the receiver
// is identified, and the transfer complete of its own command; whatever an earlier transfer
// left on the line is acknowledged and ignored. A record that cannot be decoded is skipped and
// reported through OnRxSkipped. Any other exception while one received packet is handled ends
// the handling of that packet only (after its acknowledgement) and goes to
// TGarminUi::ReportError; the remaining bytes are still parsed.
class TGarmin : private TGarminLink {
public:
    explicit TGarmin(TGarminUi& ui);
    ~TGarmin() override;

    using TGarminLink::PacketsReceived;
    using TGarminLink::Parser;
    using TGarminLink::ReceiveData;
    // The host calls it every 1000 ms.
    void TimerTick();

    // A download whose transfer set is empty once the receiver is identified ends at once as
    // NotSupported, without asking the receiver for it.
    TTransferOutcome DownloadWaypoints();
    TTransferOutcome DownloadRoutes();
    TTransferOutcome DownloadTracks();
    // The uploads read the caller's records while they run and copy nothing.
    TTransferOutcome UploadWaypoints(std::span<const TGarminWaypoint> waypoints);
    // Sends the route's first Count points under the given name; its own name and number are unused.
    TTransferOutcome UploadRoute(const std::string& name, const TGarminRoute& route);
    // Ends the running transfer as its dialog's Cancel button would and sends nothing more of it;
    // a transfer that has not reached its modal wait yet does not start waiting. A cancelled
    // transfer sends the receiver the abort-transfer command once, so that it stops sending.
    void Cancel(const std::string& reason);
    // Why the last transfer was cancelled through Cancel; empty when it was not.
    const std::string& CancelReason() const { return CancelledFor; }
    // Records the receiver announced for the last download and never sent: lost on the line.
    std::int32_t MissingRecords() const;

    // Asks the receiver to go on at `baud` and proves it, or falls back to 9600; modal like a
    // transfer. The receiver is identified first when the line is at 9600; a return to 9600
    // goes out at once, so that a run that ended on a silent receiver still ends promptly.
    // Returns how it ended, for the user (empty when cancelled); LineRate tells the rate.
    std::string ChangeLineRate(std::int32_t baud);
    // The rate the host's port is set to.
    std::int32_t LineRate() const { return PortRate; }

    const TProductData& Product() const { return ProductIdentity; }
    const TGarminCapabilities& Capabilities() const { return CapabilitySets; }

    TGarminTxEvent OnTx;
    // The route and track handed out are the component's own working records: only the first
    // Count points are valid, and a handler copies what it keeps.
    TGarminRxWaypointEvent OnRxWaypoint;
    TGarminRxRouteEvent OnRxRoute;
    TGarminRxTrackEvent OnRxTrack;
    TGarminRxSkippedEvent OnRxSkipped;
    // Without it the line stays at 9600.
    TGarminLineRateEvent OnLineRate;

private:
    enum TTransferMode : std::uint8_t {
        NoTransfer = 0,
        RouteUpload = 2,
        WaypointUpload = 3,
        TrackDownload = 4,
        RouteDownload = 5,
        WaypointDownload = 6,
        LineRateChange = 7,
    };
    enum class TRateStep : std::uint8_t { Idle, Asking, Proving, Settling };
    struct TRateNegotiation {
        TRateStep Step = TRateStep::Idle;
        std::int32_t Asked = 0;
        std::int32_t Offered = 0;
        std::int32_t TicksLeft = 0;
        std::string Note;
    };
    class TTransferEnd;

    bool CanTransmit() const override;
    void TransmitFrame(const std::string& frame) override;
    void HandlePacket(const TGarPacket& packet) override;
    void QueueAdvanced(std::int32_t remaining) override;
    void InitTimeout() override;

    TTransferOutcome RunTransfer(TTransferMode mode, const std::function<void()>& prepare, bool identify = true);
    void RequestProduct();
    void AbortTransfer();
    bool IsLeftover(const TGarPacket& packet) const;
    void TakeAsAcknowledgement(const TGarPacket& packet);
    std::optional<TRecordKind> DownloadKind() const;
    void Act(const TGarPacket& packet);
    void HandleProductData(const TGarPacket& packet);
    void Identify();
    void StartTransfer();
    void StartDownload(const TGarminProtocols& protocols, std::uint16_t command);

    // Downloads.
    void ProgressStep();
    bool Decoded(const TGarPacket& packet, const std::function<void()>& decode);
    void HandleRecords(const TGarPacket& packet);
    void HandleWaypoint(const TGarPacket& packet);
    void HandleRouteHeader(const TGarPacket& packet);
    void HandleRouteWaypoint(const TGarPacket& packet);
    void HandleRouteLink(const TGarPacket& packet);
    void HandleTrackHeader(const TGarPacket& packet);
    void HandleTrackPoint(const TGarPacket& packet);
    void HandleTransferComplete();
    void FlushRoute();
    void FlushTrack();

    // Uploads.
    void SendWaypoints();
    void SendRoute();
    void SendRoutePoints();
    void QueueUploadEnd(std::int32_t recordsCount);

    // Line rate.
    void AskLineRate();
    void HandleRateAnswer(const TGarPacket& packet);
    void ProveLineRate(std::int32_t offered);
    void RateQueueAdvanced(std::int32_t remaining);
    void TickLineRate();
    void FallBack(const std::string& why, std::int32_t settleTicks);
    void EndRateChange(const std::string& note);
    void SetPortRate(std::int32_t baud);

    TGarminUi& Ui;
    std::unique_ptr<TXferStatus> StatusDlg;
    TGarminRoute RxRoute;
    TGarminTrack RxTrack;
    TGarminCapabilities CapabilitySets;
    TProductData ProductIdentity;
    bool Identified = false;
    bool QueueProgress = false;
    bool Cancelled = false;
    bool NotSupported = false;
    // Records of the running download so far, the one being handled included, and how many its
    // records packet announced.
    std::int32_t RecordNumber = 0;
    std::optional<std::int32_t> AnnouncedRecords;
    std::string CancelledFor;
    std::uint8_t TransferMode = NoTransfer;
    std::span<const TGarminWaypoint> TxRoutePoints;
    std::string TxRouteName;
    std::span<const TGarminWaypoint> TxWaypoints;
    TRateNegotiation Negotiation;
    std::int32_t PortRate = BaseLineRate;
};
