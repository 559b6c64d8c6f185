#include "session/TransferSession.h"

#include <exception>

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

TTransferSession::TTransferSession(TGarmin& garmin, TSessionObserver& observer) : Garmin(garmin), Observer(observer) {}

void TTransferSession::Begin() { Result = {}; }

void TTransferSession::Stop(TStopReason reason, const std::string& message) {
    if (Stopped() || reason == TStopReason::None) return;
    Result.Reason = reason;
    Result.Message = message;
    Garmin.Cancel(message);
}

// A failure inside a transfer (the port refusing a frame, say) stops the whole run.
TTransferOutcome TTransferSession::Run(const std::string& title, const std::function<TTransferOutcome()>& transfer) {
    if (Stopped()) return TTransferOutcome::Cancelled;
    Observer.TransferStarting(title);
    try {
        const TTransferOutcome outcome = transfer();
        return Stopped() ? TTransferOutcome::Cancelled : outcome;
    } catch (const std::exception& error) {
        Stop(TStopReason::Failed, error.what());
        return TTransferOutcome::Cancelled;
    }
}

// The writer is made after the staged file, so that it closes the file before an unsaved one is
// removed.
TSessionResult TTransferSession::Download(const std::string& fileName, const TWriterFactory& openWriter) {
    Begin();
    TStagedFile file(fileName);
    const std::unique_ptr<TDownloadWriter> writer = openWriter(file.Path());
    WireDownload(*writer);
    RunDownload(TRecordKind::Waypoint, "Downloading waypoints", &TGarmin::DownloadWaypoints);
    RunDownload(TRecordKind::Route, "Downloading routes", &TGarmin::DownloadRoutes);
    RunDownload(TRecordKind::Track, "Downloading tracks", &TGarmin::DownloadTracks);
    UnwireDownload();
    SaveFile(*writer, file);
    return Result;
}

void TTransferSession::RunDownload(TRecordKind kind, const std::string& title,
                                   TTransferOutcome (TGarmin::*download)()) {
    switch (Run(title, [&] { return (Garmin.*download)(); })) {
        case TTransferOutcome::NotSupported: Result.NotSupported.push_back(kind); break;
        case TTransferOutcome::Incomplete: Result.Missing.push_back({kind, Garmin.MissingRecords()}); break;
        default: break;
    }
}

void TTransferSession::WireDownload(TDownloadWriter& writer) {
    Garmin.OnRxWaypoint = [this, &writer](TGarmin&, const TGarminWaypoint& waypoint) {
        Observer.WaypointReceived(waypoint);
        Write([&] { writer.WriteWaypoint(waypoint); }, Result.Moved.Waypoints);
    };
    Garmin.OnRxRoute = [this, &writer](TGarmin&, const TGarminRoute& route) {
        Observer.RouteReceived(route);
        Write([&] { writer.WriteRoute(route); }, Result.Moved.Routes);
    };
    Garmin.OnRxTrack = [this, &writer](TGarmin&, const TGarminTrack& track) {
        Observer.TrackReceived(track);
        Write([&] { writer.WriteTrack(track); }, Result.Moved.Tracks);
    };
    Garmin.OnRxSkipped = [this](TGarmin&, const TSkippedRecord& record) { Result.Skipped.push_back(record); };
}

void TTransferSession::UnwireDownload() {
    Garmin.OnRxWaypoint = nullptr;
    Garmin.OnRxRoute = nullptr;
    Garmin.OnRxTrack = nullptr;
    Garmin.OnRxSkipped = nullptr;
}

// After a failed write nothing more goes to the file: it would not be counted.
void TTransferSession::Write(const std::function<void()>& write, std::int32_t& count) {
    if (Result.Reason == TStopReason::WriteFailed) return;
    try {
        write();
        ++count;
    } catch (const std::exception& error) {
        Stop(TStopReason::WriteFailed, error.what());
    }
}

// Only a file that holds something and was written whole replaces the target.
void TTransferSession::SaveFile(TDownloadWriter& writer, TStagedFile& file) {
    if (Result.Reason == TStopReason::WriteFailed || !Result.Moved.Any()) return;
    try {
        writer.Finish();
        file.Commit();
        Result.Saved = true;
    } catch (const std::exception& error) {
        Stop(TStopReason::WriteFailed, error.what());
    }
}

TSessionResult TTransferSession::Upload(const TUploadPlan& plan) {
    Begin();
    if (!plan.Waypoints.empty() && Run("Uploading " + Count(plan.Waypoints.size(), "waypoint", "waypoints"), [&] {
                                       return Garmin.UploadWaypoints(plan.Waypoints);
                                   }) == TTransferOutcome::Completed)
        Result.Moved.Waypoints = static_cast<std::int32_t>(plan.Waypoints.size());
    for (const TPlannedRoute& planned : plan.Routes) {
        if (Stopped()) break;
        const std::string title =
            "Uploading " + planned.Name + " (" + Count(planned.Points.size(), "point", "points") + ")";
        if (Run(title, [&] { return Garmin.UploadRoute(planned.Name, RouteOf(planned)); }) ==
            TTransferOutcome::Completed)
            ++Result.Moved.Routes;
    }
    return Result;
}
