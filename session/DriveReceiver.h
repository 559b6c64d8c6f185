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
    // Routes and tracks of `heldPoints` points in all are held from the first reading of their
    // files for their turn; the files of more are read again then.
    TDriveReceiver(std::string volume, TOperation& operation, std::int64_t heldPoints = MaxHeldPoints);

    void StartDownload(TRecordKinds kinds, TReceiverRun& run) override;
    void StartUpload(const TUploadPlan& plan, TReceiverRun& run) override;
    void Stop(const std::string& reason) override;

    // Asks the host to call Work: a run has started.
    std::function<void()> OnWork;
    // Does the next piece of the run (a file) and says whether more is to do. The host calls it
    // from its event loop until it returns false, so that a stop gets in between two files.
    bool Work();

    // A file holding more points than this (of the kinds asked for) is left out: its records
    // are held until it has been read whole.
    static constexpr std::int64_t MaxFilePoints = 1'000'000;
    static constexpr std::int64_t MaxHeldPoints = 2'000'000;

    struct TFileRecords {
        std::vector<TGarminWaypoint> Waypoints;
        std::vector<TGarminRoute> Routes;
        std::vector<TGarminTrack> Tracks;
        std::int64_t Points = 0;
    };

private:
    // A GPX file of the unit, the kinds it has still to give, and those of them held.
    struct TFile {
        TUnitFile Unit;
        TRecordKinds Later;
        TFileRecords Held;
    };

    void Begin(TReceiverRun& run);
    void Then(std::function<void()> step) { Steps.push_back(std::move(step)); }
    void FindFiles(TRecordKinds kinds);
    void ReadKinds(std::vector<TRecordKind> kinds, bool first);
    void ReadFirst(TRecordKind kind, std::size_t index);
    template <class TRecord>
    void Hold(TFile& file, TRecordKind kind, std::vector<TRecord>& records, std::vector<TRecord>& held);
    void ReadLater(TRecordKind kind, std::size_t index);
    void Hand(TRecordKind kind, const TFileRecords& records);
    void FileFailed(TRecordKind kind, const std::exception& error);
    void WriteUpload(const TUploadPlan& plan);
    std::string UploadFolder() const;
    void Finish();

    std::string Volume;
    TOperation& Operation;
    TReceiverRun* Run = nullptr;
    bool Stopping = false;
    std::deque<std::function<void()>> Steps;
    std::vector<TFile> Files;
    TRecordKinds Asked;
    std::int64_t HeldPoints = 0;
    std::int64_t MaxHeld;
    // Name and position of each waypoint written: the same one in another file is written once.
    std::set<std::tuple<std::string, double, double>> Waypoints;
};
