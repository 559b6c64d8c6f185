#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "garmin/TransferUi.h"
#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarPacket.h"
#include "garmin/link/GarminLink.h"
#include "garmin/records/GarminRecords.h"

class TGarmin;

using TKipGpsTxEvent = std::function<void(TGarmin& sender, const std::string& data)>;
using TGarminRxWaypointEvent = std::function<void(TGarmin& sender, const TGarminWaypoint& waypoint)>;
using TGarminRxRouteEvent = std::function<void(TGarmin& sender, const TGarminRoute& route)>;
using TGarminRxTrackEvent = std::function<void(TGarmin& sender, const TGarminTrack& track)>;

// Carries out one transfer at a time with a Garmin receiver. It never touches a port: frames
// leave through OnTx, received bytes come in through ReceiveData, and the host calls TimerTick
// every 1000 ms. Transfer operations are modal: they return when the status dialog's Execute
// returns. An exception while one received packet is handled ends the handling of that packet
// only (after its acknowledgement) and goes to TGarminUi::ReportError; the remaining bytes
// are still parsed.
class TGarmin : private TGarminLink {
public:
    explicit TGarmin(TGarminUi& ui);
    ~TGarmin() override;

    using TGarminLink::ReceiveData;
    using TGarminLink::TimerTick;
    // Read-only view of the frame parser, so that fuzzing can watch the bound of its buffer.
    using TGarminLink::Parser;

    void DownloadWaypoints();
    void DownloadRoutes();
    void DownloadTracks();
    void UploadWaypoints(const std::vector<TGarminWaypoint>& waypoints);
    // Sends the route's first Count points under the given name; its own name and number are unused.
    void UploadRoute(const std::string& name, const TGarminRoute& route);

    const TProductData& Product() const { return ProductIdentity; }
    const TGarminCapabilities& Capabilities() const { return CapabilitySets; }
    // Good frames received so far; a host that watches for a silent receiver compares it.
    std::uint64_t PacketsReceived() const { return PacketCount; }

    TKipGpsTxEvent OnTx;
    // The route and track handed out are the component's own working records: only the first
    // Count points are valid, and a handler copies what it keeps.
    TGarminRxWaypointEvent OnRxWaypoint;
    TGarminRxRouteEvent OnRxRoute;
    TGarminRxTrackEvent OnRxTrack;

private:
    enum TTransferMode : std::uint8_t {
        NoTransfer = 0,
        RouteUpload = 2,
        WaypointUpload = 3,
        TrackDownload = 4,
        RouteDownload = 5,
        WaypointDownload = 6,
    };
    class TTransferEnd;

    bool CanTransmit() const override;
    void TransmitFrame(const std::string& frame) override;
    TXferStatus* StatusDialog() override;
    bool AskInitTimeout(const std::string& text) override;
    void HandlePacket(const TGarPacket& packet) override;

    void RunTransfer(TTransferMode mode, const std::function<void()>& prepare);
    void RequestProduct();
    void Act(const TGarPacket& packet);
    void HandleProductData(const TGarPacket& packet);
    void Identify();
    void StartTransfer();

    // Downloads.
    void ProgressStep();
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

    TGarminUi& Ui;
    std::unique_ptr<TXferStatus> StatusDlg;
    TGarminRoute RxRoute;
    TGarminTrack RxTrack;
    TGarminCapabilities CapabilitySets;
    TProductData ProductIdentity;
    bool Identified = false;
    std::uint64_t PacketCount = 0;
    std::uint8_t TransferMode = NoTransfer;
    std::int32_t TxRouteCount = 0;
    std::vector<TGarminWaypoint> TxRoutePoints;
    std::string TxRouteName;
    std::vector<TGarminWaypoint> TxWaypoints;
};
