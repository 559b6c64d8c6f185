#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "garmin/Garmin.h"
#include "garmin/records/ReceiverNames.h"
#include "session/Receiver.h"

// A receiver that speaks Garmin's device protocol over a packet link: a download is the
// waypoint, route and track transfers in turn, an upload the waypoints in one transfer and each
// route in one of its own; around both the line goes to the wanted rate after the receiver has
// been identified at 9600, and back to 9600 at the end however the run ends.
class TGarminReceiver : public TReceiver {
public:
    TGarminReceiver(std::unique_ptr<TPacketLink> link, TOperation& operation);

    void StartDownload(TRecordKinds kinds, TReceiverRun& run) override;
    void StartUpload(const TUploadPlan& plan, TReceiverRun& run) override;
    void Stop(const std::string& reason) override;

    // The rate the line is raised to for the transfers of each run.
    void SetLineRate(std::int32_t baud) { WantedRate = baud; }
    // The host calls it at least every TickMilliseconds, with the milliseconds since the last call.
    void TimerTick(std::int32_t elapsed) { Garmin.TimerTick(elapsed); }
    const TGarmin& Engine() const { return Garmin; }

private:
    // One transfer of a run: whether it is needed (when that is only known once the ones before
    // it ended), what it moves, its start, and what its end means for the run. Steps that must
    // follow a stop run after one too.
    struct TStep {
        std::function<bool()> Needed;
        TTransferPart Part;
        std::function<void()> Start;
        std::function<void(TTransferOutcome)> End;
        bool AfterStop = false;
    };

    void Begin(TReceiverRun& run);
    void RaiseLineRate();
    void RestoreLineRate();
    void LineRateStep(const std::string& title, std::int32_t baud, bool afterStop);
    void DownloadStep(TRecordKind kind, const std::string& title);
    void RouteStep(const TPlannedRoute& planned);
    void TrackStep(const std::vector<TGarminTrack>& tracks);
    void Advance();
    void TransferEnded(TTransferOutcome outcome);
    void Failed(TStopReason reason, const std::string& message, std::exception_ptr error);
    // The names of the running upload, as the engine asks for them.
    TGarmin::TSentName SentNames();
    std::string SentName(const std::string& name);

    TGarmin Garmin;
    TReceiverRun* Run = nullptr;
    bool Downloading = false;
    bool Stopping = false;
    bool Advancing = false;
    std::deque<TStep> Steps;
    std::optional<TStep> Current;
    // The route on the line: the engine reads it while its transfer runs.
    TGarminRoute RouteOnTheLine;
    // The running upload's plan, and its names once the receiver's record format is known.
    const TUploadPlan* Plan = nullptr;
    std::optional<TReceiverNames> Names;
    std::int32_t WantedRate = BaseLineRate;
};
