#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "garmin/LineRates.h"
#include "garmin/Operation.h"
#include "garmin/RecordKind.h"
#include "garmin/SkippedRecord.h"
#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/Countdown.h"
#include "garmin/link/GarminPacket.h"
#include "garmin/link/PacketLink.h"
#include "garmin/records/GarminRecords.h"

// How a transfer ended: the receiver or the last acknowledgement ended it, the receiver ended it
// with fewer records than it announced, the receiver has no protocol for it (nothing was asked),
// or it was cancelled.
enum class TTransferOutcome { Completed, Incomplete, NotSupported, Cancelled };

// Carries out one transfer at a time with a Garmin receiver over a packet link it owns. It never
// waits: a transfer starts, goes on with every packet, tick and answer, and says through
// OnTransferEnd that it finished and how, once the event that finished it has been handled.
// The host calls TimerTick at least every TickMilliseconds. A transfer takes only what belongs to it: records of
// its own kind once the receiver is identified, and the transfer complete of its own command;
// whatever an earlier transfer left on the line is acknowledged and ignored. A record that
// cannot be decoded is skipped and reported through OnSkipped. Any other failure while one
// received packet is handled ends the handling of that packet only (after its acknowledgement)
// and goes to TOperation::ReportError.
class TGarmin {
public:
    TGarmin(std::unique_ptr<TPacketLink> link, TOperation& operation);
    TGarmin(const TGarmin&) = delete;
    TGarmin& operator=(const TGarmin&) = delete;
    ~TGarmin();

    // `elapsed`: the milliseconds since the last call.
    void TimerTick(std::int32_t elapsed);

    // Each starts a transfer; a failure to send its first packet throws and starts nothing.
    // A download whose transfer set is empty once the receiver is identified ends at once as
    // NotSupported, without asking the receiver for it.
    void StartDownload(TRecordKind kind);
    // The name a record goes under, asked once the receiver is identified and its record format
    // known; without one, a record goes under its own name.
    using TSentName = std::function<std::string(const std::string& name)>;
    // The uploads read the caller's records until they end and copy nothing.
    void StartWaypointUpload(std::span<const TGarminWaypoint> waypoints, TSentName sentName = {});
    // Sends the route's points under the given name; its own name and number are unused. A
    // receiver that numbers its routes gets `number` when there is one, else the operation is asked.
    void StartRouteUpload(const std::string& name, const TGarminRoute& route, TSentName sentName = {},
                          std::optional<std::int32_t> number = std::nullopt);
    // Sends the tracks in one transfer, each behind a header where the track set has one, the
    // first point of each track and segment marked as new. A receiver without a track protocol
    // gets nothing: the transfer ends at once as NotSupported.
    void StartTrackUpload(std::span<const TGarminTrack> tracks);
    // Asks the receiver to go on at `baud` and proves it, or falls back to 9600. The receiver is
    // identified first when the line is at 9600; a return to 9600 goes out at once, so that a run
    // that ended on a silent receiver still ends promptly. LineRateNote says how it ended.
    void StartLineRateChange(std::int32_t baud);
    // Ends the running transfer and sends nothing more of it; the receiver gets the
    // abort-transfer command once, so that it stops sending.
    void Cancel(const std::string& reason);

    bool Running() const { return TransferMode != NoTransfer; }
    // Why the last transfer was cancelled through Cancel; empty when it was not.
    const std::string& CancelReason() const { return CancelledFor; }
    // Records the receiver announced for the last download and never sent: lost on the line.
    std::int32_t MissingRecords() const;
    // Records of the last upload the receiver acknowledged, in sending order.
    std::int32_t AcknowledgedRecords() const { return std::clamp(ProgressPosition, 0, ProgressMax - 1); }
    // How the last rate change ended, for the user (empty when it was cancelled at once).
    const std::string& LineRateNote() const { return Negotiation.Note; }
    // The rate the host's port is set to.
    std::int32_t LineRate() const { return PortRate; }

    const TProductData& Product() const { return ProductIdentity; }
    const TGarminCapabilities& Capabilities() const { return CapabilitySets; }
    const TPacketLink& Link() const { return *PacketLink; }

    std::function<void(TTransferOutcome outcome)> OnTransferEnd;
    // The route and track handed out are the engine's own working records: a handler copies
    // what it keeps.
    std::function<void(const TGarminWaypoint& waypoint)> OnWaypoint;
    std::function<void(const TGarminRoute& route)> OnRoute;
    std::function<void(const TGarminTrack& track)> OnTrack;
    std::function<void(const TSkippedRecord& record)> OnSkipped;
    // The link cannot go on, or a tick failed; the running transfer waits on until cancelled.
    std::function<void(const TLinkFailure& failure)> OnFailed;

private:
    enum TTransferMode : std::uint8_t {
        NoTransfer = 0,
        RouteUpload = 2,
        WaypointUpload = 3,
        TrackDownload = 4,
        RouteDownload = 5,
        WaypointDownload = 6,
        LineRateChange = 7,
        TrackUpload = 8,
    };
    enum class TRateStep : std::uint8_t { Idle, Asking, Switching, Proving, Settling };
    struct TRateNegotiation {
        TRateStep Step = TRateStep::Idle;
        std::int32_t Asked = 0;
        std::int32_t Offered = 0;
        std::int32_t PingsAcknowledged = 0;
        // Until the step ends, and until an unacknowledged ping goes again.
        TCountdown StepWait;
        TCountdown PingWait;
        std::string Note;
    };

    // Every event runs through Handle: a transfer that an event ended is closed, and announced,
    // once the outermost event is over.
    void Handle(const std::function<void()>& event);
    void LeaveEvent();
    void Guarded(const std::function<void()>& action);
    void Fail(const std::exception_ptr& error);
    void Start(TTransferMode mode, const std::function<void()>& prepare, bool identify = true);
    void End(bool completed);
    void CloseEndedTransfer();
    void CloseTransfer();
    // Answers of the user count only for the transfer that asked.
    std::function<void(const std::function<void()>&)> ForThisTransfer();

    void HandlePacket(const TGarminPacket& packet);
    void QueueAdvanced(std::int32_t remaining);
    void RequestUnanswered();
    void SendCommand(std::uint16_t command);
    void RequestProduct();
    void AbortTransfer();
    bool IsLeftover(const TGarminPacket& packet) const;
    void TakeAsAcknowledgement(const TGarminPacket& packet);
    std::optional<TRecordKind> DownloadKind() const;
    void DispatchPacket(const TGarminPacket& packet);
    void HandleProductData(const TGarminPacket& packet);
    void Identify();
    void StartTransfer();
    void StartDownload(const TGarminProtocols& protocols, std::uint16_t command);

    // Progress of the running transfer.
    void SetText(const std::string& text);
    void SetProgressRange(std::int32_t max);
    void SetProgressPosition(std::int32_t position);

    // Downloads.
    void ProgressStep();
    bool Decoded(const TGarminPacket& packet, const std::function<void()>& decode);
    void HandleRecords(const TGarminPacket& packet);
    void HandleWaypoint(const TGarminPacket& packet);
    void HandleRouteHeader(const TGarminPacket& packet);
    void HandleRouteWaypoint(const TGarminPacket& packet);
    void HandleRouteLink(const TGarminPacket& packet);
    void HandleTrackHeader(const TGarminPacket& packet);
    void HandleTrackPoint(const TGarminPacket& packet);
    void HandleTransferComplete();
    void FlushRoute();
    void FlushTrack();

    // Uploads.
    void SendWaypoints();
    void SendRoute();
    void SendRouteRecords(std::int32_t routeNumber);
    std::vector<std::string> EncodeRoutePoints() const;
    void SendTracks();
    std::vector<TGarminPacket> EncodeTracks() const;
    void QueueUploadEnd(std::int32_t recordsCount, std::uint16_t command = DeviceCommand::TransferWpt);
    TGarminWaypoint UnderSentName(const TGarminWaypoint& waypoint) const;

    // Line rate.
    void AskLineRate();
    void HandleRateAnswer(const TGarminPacket& packet);
    void SwitchLineRate();
    void Ping();
    void RateQueueAdvanced(std::int32_t remaining);
    void TickLineRate(std::int32_t elapsed);
    void EndRateStep();
    void FallBack(const std::string& why, std::int32_t settle);
    void EndRateChange(const std::string& note);
    void SetPortRate(std::int32_t baud);

    std::unique_ptr<TPacketLink> PacketLink;
    TOperation& Operation;
    TGarminRoute ReceivedRoute;
    TGarminTrack ReceivedTrack;
    TGarminCapabilities CapabilitySets;
    TProductData ProductIdentity;
    bool Identified = false;
    bool QueueProgress = false;
    bool Cancelled = false;
    bool NotSupported = false;
    bool AskingKeepTrying = false;
    // Set when an event ended the transfer: whether it completed rather than was cancelled.
    std::optional<bool> Ending;
    std::int32_t EventDepth = 0;
    // Counts transfers, so that a late answer finds out it belongs to an earlier one.
    std::uint64_t TransferNumber = 0;
    std::int32_t ProgressMax = 100;
    std::int32_t ProgressPosition = 0;
    // Records of the running download so far, the one being handled included, and how many its
    // records packet announced.
    std::int32_t RecordNumber = 0;
    std::optional<std::int32_t> AnnouncedRecords;
    std::string CancelledFor;
    std::uint8_t TransferMode = NoTransfer;
    std::span<const TGarminWaypoint> RoutePointsToSend;
    std::string RouteNameToSend;
    std::optional<std::int32_t> RouteNumberToSend;
    std::span<const TGarminWaypoint> WaypointsToSend;
    std::span<const TGarminTrack> TracksToSend;
    TSentName SentName;
    TRateNegotiation Negotiation;
    std::int32_t PortRate = BaseLineRate;
};
