#include "session/TransferSession.h"

#include <exception>

#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/Conversions.h"

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A format without a time leaves the engine's preset, the moment of reception, and a time field
// holding what "no time" encodes to decodes to a day in 2036: neither is a time the receiver
// kept, so no file gets it.
void DropPresetTime(TGarminWaypoint& point, const TGarminProtocols& protocols) {
    static const std::uint32_t NoTimeField = DateTimeToGarminTime(0.0);
    if (!WaypointFormatCarriesTime(protocols) || DateTimeToGarminTime(point.Time) == NoTimeField) point.Time = 0.0;
}

}  // namespace

TTransferSession::TTransferSession(TGarmin& garmin, TSessionObserver& observer) : Garmin(garmin), Observer(observer) {}

void TTransferSession::Begin() { Result = {}; }

void TTransferSession::RaiseLineRate() {
    if (WantedRate == Garmin.LineRate()) return;
    Run("Changing the line to " + std::to_string(WantedRate) + " baud", [this] {
        ChangeLineRate(WantedRate);
        return true;
    });
}

void TTransferSession::ChangeLineRate(std::int32_t baud) {
    const std::string note = Garmin.ChangeLineRate(baud);
    if (!note.empty()) Observer.Note(note);
}

// Runs after a stop as well: the next program expects the receiver at 9600.
void TTransferSession::RestoreLineRate() {
    if (Garmin.LineRate() == BaseLineRate) return;
    Observer.TransferStarting("Returning the line to " + std::to_string(BaseLineRate) + " baud");
    try {
        ChangeLineRate(BaseLineRate);
    } catch (const std::exception& error) {
        Stop(TStopReason::Failed, error.what(), std::current_exception());
    }
}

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
    RaiseLineRate();
    Run("Downloading waypoints", [this] { return Garmin.DownloadWaypoints(); });
    Run("Downloading routes", [this] { return Garmin.DownloadRoutes(); });
    Run("Downloading tracks", [this] { return Garmin.DownloadTracks(); });
    RestoreLineRate();
    UnwireDownload();
    FinishFile(*writer);
    return Result;
}

void TTransferSession::WireDownload(TDownloadWriter& writer) {
    Garmin.OnRxWaypoint = [this, &writer](TGarmin& garmin, const TGarminWaypoint& received) {
        Observer.WaypointReceived(received);
        TGarminWaypoint waypoint = received;
        DropPresetTime(waypoint, garmin.Capabilities().WaypointProtocols);
        Write([&] { writer.WriteWaypoint(waypoint); }, Result.Moved.Waypoints);
    };
    Garmin.OnRxRoute = [this, &writer](TGarmin& garmin, const TGarminRoute& received) {
        Observer.RouteReceived(received);
        TGarminRoute route = received;
        for (std::int32_t i = 0; i < route.Count; ++i)
            DropPresetTime(route.Points[static_cast<std::size_t>(i)], garmin.Capabilities().RouteProtocols);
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
    RaiseLineRate();
    if (!plan.Waypoints.empty() && Run("Uploading " + Count(plan.Waypoints.size(), "waypoint", "waypoints"),
                                       [&] { return Garmin.UploadWaypoints(plan.Waypoints); }))
        Result.Moved.Waypoints = static_cast<std::int32_t>(plan.Waypoints.size());
    for (const TPlannedRoute& planned : plan.Routes) {
        if (Stopped()) break;
        const std::string title =
            "Uploading " + planned.Name + " (" + Count(planned.Points.size(), "point", "points") + ")";
        if (Run(title, [&] { return Garmin.UploadRoute(planned.Name, RouteOf(planned)); })) ++Result.Moved.Routes;
    }
    RestoreLineRate();
    return Result;
}
