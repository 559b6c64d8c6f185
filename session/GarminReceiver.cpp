/*
 * Turns a download or an upload into a queue of steps and works through them one transfer at a
 * time. StartDownload and StartUpload fill the queue, between a step that raises the line rate and
 * one that restores it, and Advance starts the first step needed. The engine's callbacks pass
 * records to the run while a transfer lasts; its end comes to TransferEnded, which lets the step
 * report its result and calls Advance again. Once the queue is empty and no step is current, the
 * run gets Finished and is forgotten.
 */
#include "session/GarminReceiver.h"

#include <exception>

#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/Conversions.h"
#include "transfer/UploadNames.h"

namespace {

// A format without a time leaves the engine's preset, the moment of reception, and a time field
// holding what "no time" encodes to decodes to a day in 2036: neither is a time the receiver
// kept, so no file gets it.
void DropPresetTime(TGarminWaypoint& point, const TGarminProtocols& protocols) {
    // Worked out once. Times are compared in their encoded form, so any time that encodes to the
    // same field as 0.0 is dropped as well.
    static const std::uint32_t noTimeField = DateTimeToGarminTime(0.0);
    if (!WaypointFormatCarriesTime(protocols) || DateTimeToGarminTime(point.Time) == noTimeField) point.Time = 0.0;
}

// Failed leaves the switch for the return below it, as would a value outside the enumeration, so a
// reason always comes back.
TStopReason StopReasonOf(TLinkFault fault) {
    switch (fault) {
        case TLinkFault::Lost: return TStopReason::PortLost;
        case TLinkFault::Unanswered: return TStopReason::ReceiverSilent;
        case TLinkFault::Failed: break;
    }
    return TStopReason::Failed;
}

// Only 1 takes the singular: "1 point", but "0 points" and "12 points".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The record handlers test Downloading before they touch Run: it is false during an upload and
// after the end of a run, when Run is null, so records that come then are dropped.
TGarminReceiver::TGarminReceiver(std::unique_ptr<TPacketLink> link, TOperation& operation)
    : Garmin(std::move(link), operation) {
    Garmin.OnTransferEnd = [this](TTransferOutcome outcome) { TransferEnded(outcome); };
    Garmin.OnWaypoint = [this](const TGarminWaypoint& received) {
        if (!Downloading) return;
        TGarminWaypoint waypoint = received;
        DropPresetTime(waypoint, Garmin.Capabilities().WaypointProtocols);
        Run->WaypointReceived(waypoint);
    };
    Garmin.OnRoute = [this](const TGarminRoute& received) {
        if (!Downloading) return;
        TGarminRoute route = received;
        // Points of a route are judged by the route protocols, not the waypoint ones: the two may
        // differ in whether they carry a time.
        for (TGarminWaypoint& point : route.Points) DropPresetTime(point, Garmin.Capabilities().RouteProtocols);
        Run->RouteReceived(route);
    };
    Garmin.OnTrack = [this](const TGarminTrack& track) {
        if (Downloading) Run->TrackReceived(track);
    };
    Garmin.OnSkipped = [this](const TSkippedRecord& record) {
        if (Downloading) Run->RecordSkipped(record);
    };
    // Only reports the failure. The step stays current until TransferEnded takes it away.
    Garmin.OnFailed = [this](const TLinkFailure& failure) {
        Failed(StopReasonOf(failure.Fault), failure.Message, failure.Error);
    };
}

// Clears what the last run left, so that an upload works out its names afresh. Downloading is left
// to the caller, which must set it before Advance starts a step.
void TGarminReceiver::Begin(TReceiverRun& run) {
    Run = &run;
    Plan = nullptr;
    Names.reset();
    Stopping = false;
    Steps.clear();
    Current.reset();
}

// For waypoints and tracks the queue is raise, waypoints, tracks, restore. A transfer may end
// while it starts, so Finished can come before this returns.
void TGarminReceiver::StartDownload(TRecordKinds kinds, TReceiverRun& run) {
    Begin(run);
    Downloading = true;
    RaiseLineRate();
    if (kinds.Has(TRecordKind::Waypoint)) DownloadStep(TRecordKind::Waypoint, "Downloading waypoints");
    if (kinds.Has(TRecordKind::Route)) DownloadStep(TRecordKind::Route, "Downloading routes");
    if (kinds.Has(TRecordKind::Track)) DownloadStep(TRecordKind::Track, "Downloading tracks");
    RestoreLineRate();
    Advance();
}

// The steps keep references into the plan instead of copies, so it must stay alive and unchanged
// until Finished.
void TGarminReceiver::StartUpload(const TUploadPlan& plan, TReceiverRun& run) {
    Begin(run);
    Downloading = false;
    Plan = &plan;
    RaiseLineRate();
    if (!plan.Waypoints.empty())
        Steps.push_back({{},
                         UploadPart("Uploading " + Count(plan.Waypoints.size(), "waypoint", "waypoints"),
                                    TRecordKind::Waypoint, static_cast<std::int32_t>(plan.Waypoints.size())),
                         [this, &plan] { Garmin.StartWaypointUpload(plan.Waypoints, SentNames()); },
                         [this, &plan](TTransferOutcome outcome) {
                             // Those the receiver acknowledged it holds, though the transfer broke off.
                             const std::int32_t sent = outcome == TTransferOutcome::Completed
                                                           ? static_cast<std::int32_t>(plan.Waypoints.size())
                                                           : Garmin.AcknowledgedRecords();
                             // If 12 of 40 waypoints were acknowledged before the transfer broke
                             // off, 12 are reported; with none, nothing is. A transfer that
                             // completes after a stop arrives as Cancelled and is counted this way
                             // too.
                             if (sent > 0) Run->Uploaded(TRecordKind::Waypoint, sent);
                         }});
    for (const TPlannedRoute& planned : plan.Routes) RouteStep(planned);
    if (!plan.Tracks.empty()) TrackStep(plan.Tracks);
    RestoreLineRate();
    Advance();
}

// Stopping is set first because the transfer may end inside Cancel: TransferEnded must then
// already report it as cancelled, and Advance must skip the ordinary steps.
void TGarminReceiver::Stop(const std::string& reason) {
    Stopping = true;
    Garmin.Cancel(reason);
}

void TGarminReceiver::RaiseLineRate() {
    LineRateStep("Changing the line to " + std::to_string(WantedRate) + " baud", WantedRate, false);
}

// Runs after a stop as well: the next program expects the receiver at 9600.
void TGarminReceiver::RestoreLineRate() {
    LineRateStep("Returning the line to " + std::to_string(BaseLineRate) + " baud", BaseLineRate, true);
}

// The rate is compared when the step's turn comes, not when it is queued. If the wanted rate is
// the one the line already has, no change is started; if raising it failed and left the line at
// the base rate, the restoring step drops out too.
void TGarminReceiver::LineRateStep(const std::string& title, std::int32_t baud, bool afterStop) {
    Steps.push_back({[this, baud] { return baud != Garmin.LineRate(); }, LineRatePart(title, baud),
                     [this, baud] { Garmin.StartLineRateChange(baud); },
                     [this](TTransferOutcome) {
                         if (!Garmin.LineRateNote().empty()) Run->Note(Garmin.LineRateNote());
                     },
                     afterStop});
}

// The run hears of every outcome, not supported included, and the queue then goes on to the next
// kind.
void TGarminReceiver::DownloadStep(TRecordKind kind, const std::string& title) {
    Steps.push_back(
        {{},
         DownloadPart(title, kind),
         [this, kind] { Garmin.StartDownload(kind); },
         [this, kind](TTransferOutcome outcome) { Run->DownloadEnded(kind, outcome, Garmin.MissingRecords()); }});
}

void TGarminReceiver::RouteStep(const TPlannedRoute& planned) {
    Steps.push_back(
        {{},
         UploadPart("Uploading " + planned.Name + " (" + Count(planned.Points.size(), "point", "points") + ")",
                    TRecordKind::Route, static_cast<std::int32_t>(planned.Points.size()), planned.Name),
         [this, &planned] {
             // Converted only at its turn. The route before it has ended by then, so one member
             // serves them all.
             RouteOnTheLine = RouteOf(planned);
             Garmin.StartRouteUpload(planned.Name, RouteOnTheLine, SentNames(), planned.Number);
         },
         [this](TTransferOutcome outcome) {
             // Counts routes, while the part above counts points: a route of 12 points adds 1 when
             // it completes and nothing when it breaks off.
             if (outcome == TTransferOutcome::Completed) Run->Uploaded(TRecordKind::Route, 1);
         }});
}

// A receiver without a track protocol leaves the tracks out, as a download leaves out what the
// receiver does not hold.
void TGarminReceiver::TrackStep(const std::vector<TGarminTrack>& tracks) {
    const auto count = static_cast<std::int32_t>(tracks.size());
    Steps.push_back({{},
                     UploadPart("Uploading " + Count(tracks.size(), "track", "tracks"), TRecordKind::Track, count),
                     [this, &tracks] { Garmin.StartTrackUpload(tracks); },
                     [this, count](TTransferOutcome outcome) {
                         // All or none: tracks of a transfer that broke off are not reported.
                         if (outcome == TTransferOutcome::Completed) Run->Uploaded(TRecordKind::Track, count);
                         if (outcome == TTransferOutcome::NotSupported)
                             Run->Note("The receiver takes no tracks: " + Count(count, "track", "tracks") +
                                       " left out");
                     }});
}

// Starts the next step that is needed. A transfer that ends while it starts comes back through
// TransferEnded, which leaves the going on to this loop.
void TGarminReceiver::Advance() {
    // Reached when a transfer ends inside start() below. Returning lets the outer loop, which
    // finds Current empty, take the next step without nesting a call for each.
    if (Advancing) return;
    Advancing = true;
    while (!Current && !Steps.empty()) {
        TStep step = std::move(Steps.front());
        Steps.pop_front();
        // After a stop only steps marked AfterStop are left, and these still have to be needed.
        if ((Stopping && !step.AfterStop) || (step.Needed && !step.Needed())) continue;
        Run->TransferStarting(step.Part);
        // Must be set before the start, since TransferEnded ignores an end that comes without a
        // current step.
        Current = std::move(step);
        // A copy: a transfer that ends while it starts takes the step away.
        const std::function<void()> start = Current->Start;
        try {
            start();
        } catch (const std::exception& error) {
            // No end is awaited from a start that threw. Emptying Current lets the loop go on to
            // the remaining steps, the line rate among them.
            Current.reset();
            Failed(TStopReason::Failed, error.what(), std::current_exception());
        }
    }
    Advancing = false;
    if (Current || !Steps.empty() || !Run) return;
    // Run is cleared before the call, so that Finished may start a new run on this receiver
    // without having it wiped out afterwards.
    TReceiverRun* run = Run;
    Run = nullptr;
    Downloading = false;
    run->Finished();
}

// A transfer that ended after a stop counts as cancelled, however it ended.
void TGarminReceiver::TransferEnded(TTransferOutcome outcome) {
    if (!Current) return;
    // Moved to a local so that End's function outlives its own call, while Current is already free
    // for the next step.
    const TStep step = std::move(*Current);
    Current.reset();
    step.End(Stopping ? TTransferOutcome::Cancelled : outcome);
    Advance();
}

TGarmin::TSentName TGarminReceiver::SentNames() {
    return [this](const std::string& name) { return SentName(name); };
}

// Decided when the first record is encoded: only the identified receiver tells its name field.
std::string TGarminReceiver::SentName(const std::string& name) {
    // Worked out once for the whole plan and kept for the run, so a waypoint and the route points
    // of the same name are sent alike. The run hears of the changes once, before the first name
    // goes out. Needs Plan, which only StartUpload sets.
    if (!Names) {
        Names.emplace(UploadNames(*Plan, ReceiverNameField(Garmin.Capabilities())));
        Run->NamesChanged(Names->Changes());
    }
    return Names->Sent(name);
}

// Does not end the run; a failure that comes after Finished finds no run and is dropped.
void TGarminReceiver::Failed(TStopReason reason, const std::string& message, std::exception_ptr error) {
    if (Run) Run->Failed(reason, message, error);
}
