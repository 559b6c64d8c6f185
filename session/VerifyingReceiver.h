#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/Receiver.h"
#include "session/SentComparison.h"

// A receiver that is read again to check what crossed the line, around another receiver. A
// download reads everything twice and the kinds whose reads differ a third time, and hands on
// what two reads agree on. An upload reads the waypoints and routes back, sends those that
// differ from what was sent once more, and reads them back again. What it found goes to the run
// through Verified before the run finishes; a run that stopped reports no verification.
class TVerifyingReceiver : public TReceiver, private TReceiverRun {
public:
    explicit TVerifyingReceiver(TReceiver& receiver) : Inner(receiver) {}

    void StartDownload(TRecordKinds kinds, TReceiverRun& run) override;
    void StartUpload(const TUploadPlan& plan, TReceiverRun& run) override;
    void Stop(const std::string& reason) override;

private:
    enum class TPhase { Reading, Sending, Checking, Resending, Rechecking };

    struct TRead {
        TRecordKinds Kinds;
        std::vector<TGarminWaypoint> Waypoints;
        std::vector<TGarminRoute> Routes;
        std::vector<TGarminTrack> Tracks;
        std::vector<TSkippedRecord> Skipped;
        std::map<TRecordKind, std::pair<TTransferOutcome, std::int32_t>> Ends;
    };

    void TransferStarting(const TTransferPart& part) override;
    void WaypointReceived(const TGarminWaypoint& waypoint) override { Reads.back().Waypoints.push_back(waypoint); }
    void RouteReceived(const TGarminRoute& route) override { Reads.back().Routes.push_back(route); }
    void TrackReceived(const TGarminTrack& track) override { Reads.back().Tracks.push_back(track); }
    void RecordSkipped(const TSkippedRecord& record) override { Reads.back().Skipped.push_back(record); }
    void DownloadEnded(TRecordKind kind, TTransferOutcome outcome, std::int32_t missing) override;
    void Uploaded(TRecordKind kind, std::int32_t count) override;
    void NamesChanged(const std::vector<TNameChange>& changes) override;
    void FileWritten(const std::string& path) override { Outer->FileWritten(path); }
    void Note(const std::string& text) override { Outer->Note(text); }
    void Verified(const TVerification&) override {}
    void Failed(TStopReason reason, const std::string& message, std::exception_ptr error) override;
    void Finished() override;

    void Read(TRecordKinds kinds);
    void ReadFinished();
    TRecordKinds DifferingKinds() const;
    // Hands on what the reads agree on, and what they showed to `verification` when there is one.
    void HandOn(TVerification* verification = nullptr);
    void HandOnKind(TRecordKind kind, TVerification* verification);
    template <class TRecord>
    std::vector<std::vector<TRecord>> ReadsOf(TRecordKind kind, std::vector<TRecord> TRead::*records) const;
    template <class TRecord>
    const TRead& Source(TRecordKind kind, std::vector<TRecord> TRead::*records,
                        const std::vector<TRecord>& agreed) const;
    void CheckSent();
    void Finish(std::optional<TVerification> verification);

    TReceiver& Inner;
    TReceiverRun* Outer = nullptr;
    TPhase Phase = TPhase::Reading;
    bool Stopped = false;
    TRecordKinds Kinds;
    std::vector<TRead> Reads;
    // An upload: its plan, what the receiver took of it, the names that went in another form,
    // and what went again.
    const TUploadPlan* Plan = nullptr;
    std::size_t TakenWaypoints = 0;
    std::size_t TakenRoutes = 0;
    std::map<std::string, std::string> Renamed;
    TUploadPlan Resent;
};
