#include "session/TransferSession.h"

#include <exception>

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

TTransferSession::TTransferSession(TGarmin& garmin, TSessionObserver& observer) : Garmin(garmin), Observer(observer) {}

void TTransferSession::Begin() { Result = {}; }

void TTransferSession::Stop(TStopReason reason, const std::string& message, std::exception_ptr error) {
    if (Stopped() || reason == TStopReason::None) return;
    Result.Reason = reason;
    Result.Message = message;
    Result.Error = error;
    Garmin.Cancel(message);
}

// A failure inside a transfer (the port refusing a frame, say) stops the whole run.
bool TTransferSession::Run(const std::string& title, const std::function<bool()>& transfer) {
    if (Stopped()) return false;
    Observer.TransferStarting(title);
    try {
        return transfer() && !Stopped();
    } catch (const std::exception& error) {
        Stop(TStopReason::Failed, error.what(), std::current_exception());
        return false;
    }
}

TSessionResult TTransferSession::Download(const std::string& fileName, const TWriterFactory& openWriter) {
    Begin();
    const std::unique_ptr<TDownloadWriter> writer = openWriter(fileName);
    WireDownload(*writer);
    Run("Downloading waypoints", [this] { return Garmin.DownloadWaypoints(); });
    Run("Downloading routes", [this] { return Garmin.DownloadRoutes(); });
    Run("Downloading tracks", [this] { return Garmin.DownloadTracks(); });
    UnwireDownload();
    FinishFile(*writer);
    return Result;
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
}

void TTransferSession::UnwireDownload() {
    Garmin.OnRxWaypoint = nullptr;
    Garmin.OnRxRoute = nullptr;
    Garmin.OnRxTrack = nullptr;
}

// After a failed write nothing more goes to the file: it would not be counted.
void TTransferSession::Write(const std::function<void()>& write, std::int32_t& count) {
    if (Result.Reason == TStopReason::WriteFailed) return;
    try {
        write();
        ++count;
    } catch (const std::exception& error) {
        Stop(TStopReason::WriteFailed, error.what(), std::current_exception());
    }
}

void TTransferSession::FinishFile(TDownloadWriter& writer) {
    if (Result.Reason == TStopReason::WriteFailed) return;
    try {
        writer.Finish();
    } catch (const std::exception& error) {
        Stop(TStopReason::WriteFailed, error.what(), std::current_exception());
    }
}

TSessionResult TTransferSession::Upload(const TUploadPlan& plan) {
    Begin();
    if (!plan.Waypoints.empty() && Run("Uploading " + Count(plan.Waypoints.size(), "waypoint", "waypoints"),
                                       [&] { return Garmin.UploadWaypoints(plan.Waypoints); }))
        Result.Moved.Waypoints = static_cast<std::int32_t>(plan.Waypoints.size());
    for (const TPlannedRoute& planned : plan.Routes) {
        if (Stopped()) break;
        const std::string title =
            "Uploading " + planned.Name + " (" + Count(planned.Points.size(), "point", "points") + ")";
        if (Run(title, [&] { return Garmin.UploadRoute(planned.Name, RouteOf(planned)); })) ++Result.Moved.Routes;
    }
    return Result;
}
