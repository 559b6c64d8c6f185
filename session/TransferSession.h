#pragma once

#include <functional>
#include <memory>
#include <string>

#include "garmin/Operation.h"
#include "session/Receiver.h"
#include "session/SessionResult.h"
#include "session/StagedFile.h"
#include "transfer/DownloadWriter.h"
#include "transfer/UploadPlan.h"

// One run for every host against a receiver: the file of a download, the one stop reason, and
// what was moved. A run goes on in the background of the host's event loop and ends with
// OnFinished; the host calls Stop for whatever it learns (the user's cancel, a silent receiver).
class TTransferSession : private TReceiverRun {
public:
    TTransferSession(TReceiver& receiver, TOperation& operation);
    TTransferSession(const TTransferSession&) = delete;
    TTransferSession& operator=(const TTransferSession&) = delete;
    ~TTransferSession() override;

    // Opens a file beside fileName (a failure throws TQuillonError before the receiver is asked
    // anything), then downloads everything the receiver holds into it. However the run stops,
    // the file is completed with what arrived and replaces fileName, unless nothing arrived or
    // writing it failed: then fileName stays as it was.
    void StartDownload(const std::string& fileName, const TDownloadWriterFactory& openWriter, TRecordKinds kinds);
    // Uploads the plan, which is read until the run finishes.
    void StartUpload(const TUploadPlan& plan);

    // The first reason counts: it ends the running transfer and keeps later ones from starting.
    void Stop(TStopReason reason, const std::string& message, std::exception_ptr error = nullptr);
    bool Stopped() const { return Outcome.Reason != TStopReason::None; }
    bool Running() const { return IsRunning; }
    // What the last run moved, and why it stopped; complete once it finished.
    const TSessionResult& Result() const { return Outcome; }

    std::function<void(const TSessionResult& result)> OnFinished;

private:
    void Begin();
    void TransferStarting(const TTransferPart& part) override;
    void WaypointReceived(const TGarminWaypoint& waypoint) override;
    void RouteReceived(const TGarminRoute& route) override;
    void TrackReceived(const TGarminTrack& track) override;
    void RecordSkipped(const TSkippedRecord& record) override;
    void DownloadEnded(TRecordKind kind, TTransferOutcome outcome, std::int32_t missing) override;
    void Uploaded(TRecordKind kind, std::int32_t count) override;
    void NamesChanged(const std::vector<TNameChange>& changes) override;
    void FileWritten(const std::string& path) override;
    void Note(const std::string& text) override;
    void Verified(const TVerification& verification) override;
    void Failed(TStopReason reason, const std::string& message, std::exception_ptr error) override;
    void Finished() override;

    void Write(const std::function<void(TDownloadWriter&)>& write, std::int32_t& count);
    void SaveFile();
    std::exception_ptr FileFailure() const;
    void StopWriting();
    void CountUnsent();

    TReceiver& Receiver;
    TOperation& Operation;
    TSessionResult Outcome;
    bool IsRunning = false;
    // The running download's file, as written and as the user named it; the writer is made
    // after the staged file, so that it closes the file before an unsaved one is removed.
    std::unique_ptr<TStagedFile> File;
    std::unique_ptr<TDownloadWriter> Writer;
    std::string TargetName;
    // The running upload's plan.
    const TUploadPlan* Plan = nullptr;
};
