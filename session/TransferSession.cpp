#include "session/TransferSession.h"

#include <exception>

#include "base/FileError.h"

#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/Conversions.h"

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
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
        return TTransferOutcome::Completed;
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
TTransferOutcome TTransferSession::Run(const std::string& title, const std::function<TTransferOutcome()>& transfer) {
    if (Stopped()) return TTransferOutcome::Cancelled;
    Observer.TransferStarting(title);
    try {
        const TTransferOutcome outcome = transfer();
        return Stopped() ? TTransferOutcome::Cancelled : outcome;
    } catch (const std::exception& error) {
        Stop(TStopReason::Failed, error.what(), std::current_exception());
        return TTransferOutcome::Cancelled;
    }
}

// The writer is made after the staged file, so that it closes the file before an unsaved one is
// removed.
TSessionResult TTransferSession::Download(const std::string& fileName, const TWriterFactory& openWriter) {
    Begin();
    TStagedFile file(fileName);
    StagedName = file.Path();
    TargetName = fileName;
    std::unique_ptr<TDownloadWriter> writer;
    try {
        writer = openWriter(file.Path());
    } catch (const std::exception&) {
        std::rethrow_exception(FileFailure());
    }
    WireDownload(*writer);
    RaiseLineRate();
    RunDownload(TRecordKind::Waypoint, "Downloading waypoints", &TGarmin::DownloadWaypoints);
    RunDownload(TRecordKind::Route, "Downloading routes", &TGarmin::DownloadRoutes);
    RunDownload(TRecordKind::Track, "Downloading tracks", &TGarmin::DownloadTracks);
    RestoreLineRate();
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
    } catch (const std::exception&) {
        StopWriting();
    }
}

// Called while a failure of the download's file is handled. The staged file's name in it becomes
// the target's: the user chose that file and never sees the other.
std::exception_ptr TTransferSession::FileFailure() const {
    try {
        throw;
    } catch (const TFileError& error) {
        if (error.FileName == StagedName)
            return std::make_exception_ptr(TFileError(error.Action, TargetName, error.Reason, error.Line));
    } catch (...) {}
    return std::current_exception();
}

void TTransferSession::StopWriting() {
    const std::exception_ptr error = FileFailure();
    Stop(TStopReason::WriteFailed, WhatOf(error), error);
}

// Only a file that holds something and was written whole replaces the target.
void TTransferSession::SaveFile(TDownloadWriter& writer, TStagedFile& file) {
    if (Result.Reason == TStopReason::WriteFailed || !Result.Moved.Any()) return;
    try {
        writer.Finish();
        file.Commit();
        Result.Saved = true;
    } catch (const std::exception&) {
        StopWriting();
    }
}

TSessionResult TTransferSession::Upload(const TUploadPlan& plan) {
    Begin();
    RaiseLineRate();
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
    RestoreLineRate();
    return Result;
}
