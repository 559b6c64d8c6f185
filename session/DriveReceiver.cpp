/*
 * Carries out downloads from and uploads to a mounted unit as a queue of small steps, one taken
 * per call of Work. A start call queues the first step and asks the host to call Work; later steps
 * are queued by the steps before them, and an empty queue finishes the run. A download lists the
 * files, then takes the kinds in turn, sharing the file list, the held records and the set of
 * waypoints already passed on. An upload is a single step. Failures and stops empty the queue, so
 * they end through Finish too.
 */
#include "session/DriveReceiver.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "base/FileError.h"
#include "drive/DriveTexts.h"
#include "drive/NewUnitFile.h"
#include "drive/VolumePath.h"
#include "gpx/GpxReader.h"
#include "host/HostText.h"
#include "host/Windows1252.h"

namespace {

const char* ReadingText(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return DriveTexts::ReadingWaypoints;
        case TRecordKind::Route: return DriveTexts::ReadingRoutes;
        case TRecordKind::Track: break;
    }
    return DriveTexts::ReadingTracks;
}

// What the operation shows is Windows-1252, as the engine's texts are.
std::string Shown(const QString& text) { return ToWindows1252(text); }

// A file's records of the kinds asked for, read whole before any is handed on: a file that
// fails half way is left out whole.
TDriveReceiver::TFileRecords ReadRecords(const std::string& path, TRecordKinds keep) {
    TDriveReceiver::TFileRecords records;
    TGpxReader reader(path);
    // Called before a record is stored, with a waypoint counting as one point. A total of exactly
    // 1,000,000 is accepted; 1,000,001 calls Fail.
    const auto count = [&](std::size_t points) {
        records.Points += static_cast<std::int64_t>(points);
        if (records.Points > TDriveReceiver::MaxFilePoints)
            reader.Fail(HostText(DriveTexts::TooManyPoints).arg(TDriveReceiver::MaxFilePoints));
    };
    if (keep.Has(TRecordKind::Waypoint))
        reader.OnWaypoint = [&](const TGarminWaypoint& waypoint) {
            count(1);
            records.Waypoints.push_back(waypoint);
        };
    if (keep.Has(TRecordKind::Route))
        reader.OnRoute = [&](const TGarminRoute& route) {
            count(route.Points.size());
            records.Routes.push_back(route);
        };
    if (keep.Has(TRecordKind::Track))
        reader.OnTrack = [&](const TGarminTrack& track) {
            count(track.Points.size());
            records.Tracks.push_back(track);
        };
    reader.Read();
    return records;
}

template <class TRecord>
std::int64_t PointsOf(const std::vector<TRecord>& records) {
    std::int64_t points = 0;
    for (const TRecord& record : records) points += static_cast<std::int64_t>(record.Points.size());
    return points;
}

// As the hosts word a failure that stops a run: a file's in their language.
std::string HostWorded(const std::exception& error) {
    if (const auto* file = dynamic_cast<const TFileError*>(&error))
        return file->Message(HostText(file->Text()).toStdString());
    return error.what();
}

TRecordKinds Only(TRecordKind kind) {
    TRecordKinds kinds;
    kinds.Add(kind);
    return kinds;
}

}  // namespace

TDriveReceiver::TDriveReceiver(std::string volume, TOperation& operation, std::int64_t heldPoints)
    : Volume(std::move(volume)), Operation(operation), MaxHeld(heldPoints) {}

// Clears what the last run left, so waypoints are compared within one run only. HeldPoints and
// Asked are set in FindFiles, as an upload does not use them.
void TDriveReceiver::Begin(TReceiverRun& run) {
    Run = &run;
    Stopping = false;
    Steps.clear();
    Files.clear();
    Waypoints.clear();
}

void TDriveReceiver::StartDownload(TRecordKinds kinds, TReceiverRun& run) {
    Begin(run);
    // Queued rather than run here, so the volume is first read from Work, whose catch turns an
    // exception into a failed run.
    Then([this, kinds] { FindFiles(kinds); });
    if (OnWork) OnWork();
}

void TDriveReceiver::StartUpload(const TUploadPlan& plan, TReceiverRun& run) {
    Begin(run);
    // The step keeps a reference to the plan, which must stay alive and unchanged until the step
    // has run.
    Then([this, &plan] { WriteUpload(plan); });
    if (OnWork) OnWork();
}

void TDriveReceiver::Stop(const std::string&) { Stopping = true; }

bool TDriveReceiver::Work() {
    if (!Run) return false;
    if (Stopping) Steps.clear();
    if (!Steps.empty()) {
        // Taken out of the queue before it runs, because a step may queue others, and FileFailed
        // clears the queue while the step that called it is still running.
        const std::function<void()> step = std::move(Steps.front());
        Steps.pop_front();
        try {
            step();
        } catch (const std::exception& error) {
            // With the queue empty, this same call goes on to Finish, so the run hears Failed and
            // then Finished.
            Steps.clear();
            Run->Failed(TStopReason::Failed, error.what(), std::current_exception());
        }
    }
    if (!Steps.empty()) return true;
    Finish();
    return false;
}

void TDriveReceiver::Finish() {
    TReceiverRun* run = Run;
    // Cleared before the call, so that a run started from within Finished keeps its pointer.
    Run = nullptr;
    run->Finished();
}

// The first kind asked for reads every file whole; what it holds of the later kinds is kept
// for their turn while it fits MaxHeld, and read again then otherwise.
void TDriveReceiver::FindFiles(TRecordKinds kinds) {
    const TUnitDescription unit = ReadUnitDescription(Volume);
    for (TUnitFile& file : UnitGpxFiles(Volume, unit)) Files.push_back({std::move(file), {}, {}});
    Asked = kinds;
    HeldPoints = 0;
    std::vector<TRecordKind> wanted;
    for (TRecordKind kind : {TRecordKind::Waypoint, TRecordKind::Route, TRecordKind::Track})
        if (kinds.Has(kind)) wanted.push_back(kind);
    ReadKinds(wanted, true);
}

// The files of one kind, then the next kind's.
void TDriveReceiver::ReadKinds(std::vector<TRecordKind> kinds, bool first) {
    if (kinds.empty()) return;
    const TRecordKind kind = kinds.front();
    kinds.erase(kinds.begin());
    std::vector<std::size_t> wanted;
    // The first turn takes all files, a later one just those found to hold the kind: if two of
    // three files hold tracks, the tracks turn counts to 2. A file that failed in the first turn
    // has an empty Later and is not tried again.
    for (std::size_t i = 0; i < Files.size(); ++i)
        if (first || Files[i].Later.Has(kind)) wanted.push_back(i);
    Run->TransferStarting(DownloadPart(Shown(HostText(ReadingText(kind)).arg(wanted.size())), kind));
    Operation.BeginProgress();
    Operation.SetProgressRange(static_cast<std::int32_t>(wanted.size()));
    for (std::size_t n = 0; n < wanted.size(); ++n)
        Then([this, kind, first, n, files = wanted.size(), index = wanted[n]] {
            Operation.SetText(Shown(HostText(DriveTexts::FileOfFiles)
                                        .arg(n + 1)
                                        .arg(files)
                                        .arg(QString::fromStdString(Files[index].Unit.Shown))));
            if (first)
                ReadFirst(kind, index);
            else
                ReadLater(kind, index);
            Operation.SetProgressPosition(static_cast<std::int32_t>(n + 1));
        });
    // Runs after the kind's last file, and also when the kind has no files. The next kind is
    // queued from here because Later is complete only once the first turn is over.
    Then([this, kind, kinds] {
        Run->DownloadEnded(kind, TTransferOutcome::Completed, 0);
        ReadKinds(kinds, false);
    });
}

void TDriveReceiver::ReadFirst(TRecordKind kind, std::size_t index) {
    TFile& file = Files[index];
    TFileRecords records;
    try {
        // Reads the kinds of all turns together, so a failure here loses the file for the later
        // turns as well.
        records = ReadRecords(file.Unit.Path, Asked);
    } catch (const std::exception& error) {
        FileFailed(kind, error);
        return;
    }
    Hand(kind, records);
    // Waypoints need no holding, as they come first whenever they are asked for. If tracks come
    // first they are the only kind asked for, so the routes are empty and Hold does nothing.
    if (kind != TRecordKind::Route) Hold(file, TRecordKind::Route, records.Routes, file.Held.Routes);
    if (kind != TRecordKind::Track) Hold(file, TRecordKind::Track, records.Tracks, file.Held.Tracks);
}

template <class TRecord>
void TDriveReceiver::Hold(TFile& file, TRecordKind kind, std::vector<TRecord>& records, std::vector<TRecord>& held) {
    if (records.empty()) return;
    // Marked before the size check, so that a file whose records do not fit is still visited in
    // the kind's turn and read again.
    file.Later.Add(kind);
    const std::int64_t points = PointsOf(records);
    // With 2,000,000 allowed and 1,500,000 held, a file of 600,000 points is not held, but a
    // following one of 400,000 still is, making 1,900,000.
    if (HeldPoints + points > MaxHeld) return;
    HeldPoints += points;
    held = std::move(records);
}

// What the first reading held goes now and is let go; the rest is read again.
void TDriveReceiver::ReadLater(TRecordKind kind, std::size_t index) {
    TFile& file = Files[index];
    std::vector<TGarminRoute>& routes = file.Held.Routes;
    std::vector<TGarminTrack>& tracks = file.Held.Tracks;
    // Hold stores no empty list, so a list with records means they were held, and an empty one
    // that the file must be read again.
    if (kind == TRecordKind::Route ? !routes.empty() : !tracks.empty()) {
        Hand(kind, file.Held);
        HeldPoints -= kind == TRecordKind::Route ? PointsOf(routes) : PointsOf(tracks);
        // Swapping with a temporary gives the memory back, which clear would keep as capacity.
        if (kind == TRecordKind::Route)
            std::vector<TGarminRoute>().swap(routes);
        else
            std::vector<TGarminTrack>().swap(tracks);
        return;
    }
    try {
        // Only this kind is kept, so the limit of 1,000,000 points now applies to its points
        // alone.
        Hand(kind, ReadRecords(file.Unit.Path, Only(kind)));
    } catch (const std::exception& error) {
        FileFailed(kind, error);
    }
}

void TDriveReceiver::Hand(TRecordKind kind, const TFileRecords& records) {
    switch (kind) {
        case TRecordKind::Waypoint:
            for (const TGarminWaypoint& waypoint : records.Waypoints)
                if (Waypoints.emplace(waypoint.Name, waypoint.Latitude, waypoint.Longitude).second)
                    Run->WaypointReceived(waypoint);
            break;
        case TRecordKind::Route:
            for (const TGarminRoute& route : records.Routes) Run->RouteReceived(route);
            break;
        case TRecordKind::Track:
            for (const TGarminTrack& track : records.Tracks) Run->TrackReceived(track);
            break;
    }
}

// A unit pulled out ends the run; a file that cannot be read is left out.
void TDriveReceiver::FileFailed(TRecordKind kind, const std::exception& error) {
    const std::string message = HostWorded(error);
    if (FindDeviceFile(Volume).empty()) {
        // Drops the remaining files and the step that reports DownloadEnded, so Work finishes the
        // run after the current step.
        Steps.clear();
        const QString gone =
            HostText(DriveTexts::UnitGone).arg(QString::fromStdString(Volume), QString::fromStdString(message));
        Run->Failed(TStopReason::PortLost, gone.toStdString(),
                    std::make_exception_ptr(TQuillonError(gone.toStdString())));
        return;
    }
    Run->RecordSkipped({kind, 0, message});
}

std::string TDriveReceiver::UploadFolder() const {
    const TUnitDescription unit = ReadUnitDescription(Volume);
    const auto location = std::find_if(unit.GpxLocations.begin(), unit.GpxLocations.end(),
                                       [](const TGpxLocation& candidate) { return candidate.Read(); });
    if (location == unit.GpxLocations.end())
        throw TFileError(TFileAction::Parse, unit.DeviceFile, HostText(DriveTexts::NoUploadFolder).toStdString());
    const QString volume = QString::fromStdString(Volume);
    const QString path = QString::fromStdString(location->Path);
    const std::optional<QString> folder = ResolveBelow(volume, RelativeParts(path).value_or(QStringList()));
    if (!folder || !QFileInfo(*folder).isDir())
        throw TQuillonError(HostText(DriveTexts::FolderMissing).arg(path).toStdString());
    if (!WithinVolume(volume, *folder))
        throw TQuillonError(HostText(DriveTexts::OutsideVolume).arg(*folder).toStdString());
    return folder->toStdString();
}

// An empty plan writes no file, as it sends nothing on the serial line.
void TDriveReceiver::WriteUpload(const TUploadPlan& plan) {
    // Returns before UploadFolder, so an empty plan succeeds even on a unit without a folder to
    // upload to.
    if (plan.Waypoints.empty() && plan.Routes.empty() && plan.Tracks.empty()) return;
    const std::string folder = UploadFolder();
    const std::string base = UnitFileBase(std::filesystem::path(plan.SourceName).stem().string());
    Run->TransferStarting(UploadPart(Shown(HostText(DriveTexts::Writing).arg(QString::fromStdString(base + ".gpx"))),
                                     TRecordKind::Waypoint, static_cast<std::int32_t>(plan.Waypoints.size())));
    const std::string written = WriteNewGpxFile(folder, base, [&plan](TDownloadWriter& writer) {
        for (const TGarminWaypoint& waypoint : plan.Waypoints) writer.WriteWaypoint(waypoint);
        for (const TPlannedRoute& planned : plan.Routes) {
            TGarminRoute route = RouteOf(planned);
            route.Name = planned.Name;
            writer.WriteRoute(route);
        }
        for (const TGarminTrack& track : plan.Tracks) writer.WriteTrack(track);
    });
    // Reported after the file is written, so an exception during the writing leaves no kind
    // reported as uploaded. A kind with a count of 0 is reported too.
    Run->Uploaded(TRecordKind::Waypoint, static_cast<std::int32_t>(plan.Waypoints.size()));
    Run->Uploaded(TRecordKind::Route, static_cast<std::int32_t>(plan.Routes.size()));
    Run->Uploaded(TRecordKind::Track, static_cast<std::int32_t>(plan.Tracks.size()));
    Run->FileWritten(written);
}
