#include "session/DriveReceiver.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "base/ErrorMessage.h"
#include "base/FileError.h"
#include "drive/DriveTexts.h"
#include "drive/NewUnitFile.h"
#include "drive/VolumePath.h"
#include "gpx/GpxReader.h"
#include "host/HostText.h"

namespace {

const char* KindWords(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return "waypoints";
        case TRecordKind::Route: return "routes";
        case TRecordKind::Track: break;
    }
    return "tracks";
}

// One file's records of one kind, handed on only once the file has been read whole.
struct TFileRecords {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TGarminRoute> Routes;
    std::vector<TGarminTrack> Tracks;
    std::int64_t Points = 0;

    void Count(const TGpxReader& reader, std::size_t points) {
        Points += static_cast<std::int64_t>(points);
        if (Points > TDriveReceiver::MaxFilePoints)
            reader.Fail(HostText(DriveTexts::TooManyPoints).arg(TDriveReceiver::MaxFilePoints));
    }
};

}  // namespace

TDriveReceiver::TDriveReceiver(std::string volume, TOperation& operation)
    : Volume(std::move(volume)), Operation(operation) {}

void TDriveReceiver::Begin(TReceiverRun& run) {
    Run = &run;
    Stopping = false;
    Steps.clear();
    Files.clear();
    Waypoints.clear();
}

void TDriveReceiver::StartDownload(TRecordKinds kinds, TReceiverRun& run) {
    Begin(run);
    Then([this, kinds] { FindFiles(kinds); });
    if (OnWork) OnWork();
}

void TDriveReceiver::StartUpload(const TUploadPlan& plan, TReceiverRun& run) {
    Begin(run);
    Then([this, &plan] { WriteUpload(plan); });
    if (OnWork) OnWork();
}

void TDriveReceiver::Stop(const std::string&) { Stopping = true; }

bool TDriveReceiver::Work() {
    if (!Run) return false;
    if (Stopping) Steps.clear();
    if (!Steps.empty()) {
        const std::function<void()> step = std::move(Steps.front());
        Steps.pop_front();
        try {
            step();
        } catch (const std::exception& error) {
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
    Run = nullptr;
    run->Finished();
}

// The first kind asked for reads every file and learns which kinds each holds; the later kinds
// read only the files that hold them.
void TDriveReceiver::FindFiles(TRecordKinds kinds) {
    const TUnitDescription unit = ReadUnitDescription(Volume);
    for (TUnitFile& file : UnitGpxFiles(Volume, unit)) Files.push_back({std::move(file)});
    std::vector<TRecordKind> wanted;
    for (TRecordKind kind : {TRecordKind::Waypoint, TRecordKind::Route, TRecordKind::Track})
        if (kinds.Has(kind)) wanted.push_back(kind);
    ReadKinds(wanted, true);
}

// The files of one kind, then the next kind's, once this one's have shown which files hold it.
void TDriveReceiver::ReadKinds(std::vector<TRecordKind> kinds, bool first) {
    if (kinds.empty()) return;
    const TRecordKind kind = kinds.front();
    kinds.erase(kinds.begin());
    std::vector<std::size_t> wanted;
    for (std::size_t i = 0; i < Files.size(); ++i) {
        const TFile& file = Files[i];
        if (first || (file.Readable && (kind == TRecordKind::Route ? file.Routes : file.Tracks))) wanted.push_back(i);
    }
    Run->TransferStarting(
        HostText(DriveTexts::Reading).arg(QString::fromLatin1(KindWords(kind))).arg(wanted.size()).toStdString());
    Operation.BeginProgress();
    Operation.SetProgressRange(static_cast<std::int32_t>(wanted.size()));
    for (std::size_t n = 0; n < wanted.size(); ++n)
        Then([this, kind, n, index = wanted[n]] {
            Operation.SetText(Files[index].Unit.Shown);
            ReadFile(kind, index);
            Operation.SetProgressPosition(static_cast<std::int32_t>(n + 1));
        });
    Then([this, kind, kinds] {
        Run->DownloadEnded(kind, TTransferOutcome::Completed, 0);
        ReadKinds(kinds, false);
    });
}

void TDriveReceiver::ReadFile(TRecordKind kind, std::size_t index) {
    TFile& file = Files[index];
    TFileRecords records;
    try {
        TGpxReader reader(file.Unit.Path);
        if (kind == TRecordKind::Waypoint)
            reader.OnWaypoint = [&](const TGarminWaypoint& waypoint) {
                records.Count(reader, 1);
                records.Waypoints.push_back(waypoint);
            };
        reader.OnRoute = [&](const TGarminRoute& route) {
            file.Routes = true;
            if (kind != TRecordKind::Route) return;
            records.Count(reader, route.Points.size());
            records.Routes.push_back(route);
        };
        if (kind == TRecordKind::Track)
            reader.OnTrack = [&](const TGarminTrack& track) {
                records.Count(reader, track.Points.size());
                records.Tracks.push_back(track);
            };
        reader.Read();
        file.Tracks = reader.TrackCount() > 0;
    } catch (const std::exception&) {
        FileFailed(kind, index);
        return;
    }
    for (const TGarminWaypoint& waypoint : records.Waypoints)
        if (Waypoints.emplace(waypoint.Name, waypoint.Latitude, waypoint.Longitude).second)
            Run->WaypointReceived(waypoint);
    for (const TGarminRoute& route : records.Routes) Run->RouteReceived(route);
    for (const TGarminTrack& track : records.Tracks) Run->TrackReceived(track);
}

// A unit pulled out ends the run; a file that cannot be read is left out.
void TDriveReceiver::FileFailed(TRecordKind kind, std::size_t index) {
    const std::string message = ErrorMessage(std::current_exception());
    Files[index].Readable = false;
    if (FindDeviceFile(Volume).empty()) {
        Steps.clear();
        const QString gone =
            HostText(DriveTexts::UnitGone).arg(QString::fromStdString(Volume), QString::fromStdString(message));
        Run->Failed(TStopReason::PortLost, gone.toStdString(), std::current_exception());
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
    if (plan.Waypoints.empty() && plan.Routes.empty() && plan.Tracks.empty()) return;
    const std::string folder = UploadFolder();
    const std::string base = UnitFileBase(std::filesystem::path(plan.SourceName).stem().string());
    Run->TransferStarting(HostText(DriveTexts::Writing).arg(QString::fromStdString(base + ".gpx")).toStdString());
    const std::string written = WriteNewGpxFile(folder, base, [&plan](TDownloadWriter& writer) {
        for (const TGarminWaypoint& waypoint : plan.Waypoints) writer.WriteWaypoint(waypoint);
        for (const TPlannedRoute& planned : plan.Routes) {
            TGarminRoute route = RouteOf(planned);
            route.Name = planned.Name;
            writer.WriteRoute(route);
        }
        for (const TGarminTrack& track : plan.Tracks) writer.WriteTrack(track);
    });
    Run->Uploaded(TRecordKind::Waypoint, static_cast<std::int32_t>(plan.Waypoints.size()));
    Run->Uploaded(TRecordKind::Route, static_cast<std::int32_t>(plan.Routes.size()));
    Run->Uploaded(TRecordKind::Track, static_cast<std::int32_t>(plan.Tracks.size()));
    const QString shown = QDir(QString::fromStdString(Volume)).relativeFilePath(QString::fromStdString(written));
    Run->Note(HostText(DriveTexts::Written).arg(shown, QString::fromStdString(Volume)).toStdString());
}
