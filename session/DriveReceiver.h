#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "drive/UnitDescription.h"
#include "drive/UnitGpxFiles.h"
#include "garmin/Operation.h"
#include "session/Receiver.h"

// A unit that is a drive of GPX files (Garmin/GarminDevice.xml at its root). A download reads
// every GPX file of the unit's GPX folders, waypoints first, then routes, then tracks, as a
// download from the serial line comes; a file that cannot be read is named and left out whole.
// An upload is one new GPX file in the first folder the unit reads.
class TDriveReceiver : public TReceiver {
public:
    TDriveReceiver(std::string volume, TOperation& operation);

    void StartDownload(TRecordKinds kinds, TReceiverRun& run) override;
    void StartUpload(const TUploadPlan& plan, TReceiverRun& run) override;
    void Stop(const std::string& reason) override;

    // Asks the host to call Work: a run has started.
    std::function<void()> OnWork;
    // Does the next piece of the run (a file) and says whether more is to do. The host calls it
    // from its event loop until it returns false, so that a stop gets in between two files.
    bool Work();

    // A file holding more points than this (of the kind being read) is left out: its records are
    // held until the file has been read whole.
    static constexpr std::int64_t MaxFilePoints = 1'000'000;

private:
    // A GPX file of the unit and the kinds it turned out to hold.
    struct TFile {
        TUnitFile Unit;
        bool Readable = true;
        bool Routes = false;
        bool Tracks = false;
    };

    void Begin(TReceiverRun& run);
    void Then(std::function<void()> step) { Steps.push_back(std::move(step)); }
    void FindFiles(TRecordKinds kinds);
    void ReadKinds(std::vector<TRecordKind> kinds, bool first);
    void ReadFile(TRecordKind kind, std::size_t index);
    void FileFailed(TRecordKind kind, std::size_t index);
    void WriteUpload(const TUploadPlan& plan);
    std::string UploadFolder() const;
    void Finish();

    std::string Volume;
    TOperation& Operation;
    TReceiverRun* Run = nullptr;
    bool Stopping = false;
    std::deque<std::function<void()>> Steps;
    std::vector<TFile> Files;
    // Name and position of each waypoint written: the same one in another file is written once.
    std::set<std::tuple<std::string, double, double>> Waypoints;
};
