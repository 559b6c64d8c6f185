#pragma once

#include <functional>
#include <memory>
#include <string>

#include "garmin/Garmin.h"
#include "session/SessionObserver.h"
#include "session/SessionResult.h"
#include "session/StagedFile.h"
#include "transfer/DownloadWriter.h"
#include "transfer/UploadPlan.h"

// One run of transfers for every host: the order of the transfers, the file of a download, the
// one stop reason, and what was moved. The host owns the engine and its port and calls Stop
// for whatever it learns (the port lost, the user's cancel, a silent receiver).
class TTransferSession {
public:
    using TWriterFactory = TDownloadWriterFactory;

    TTransferSession(TGarmin& garmin, TSessionObserver& observer);
    TTransferSession(const TTransferSession&) = delete;
    TTransferSession& operator=(const TTransferSession&) = delete;

    // Opens a file beside fileName (a failure throws TQuillonError before the receiver is asked
    // anything), then downloads waypoints, routes and tracks into it. However the run stops, the
    // file is completed with what arrived and replaces fileName, unless nothing arrived or
    // writing it failed: then fileName stays as it was.
    TSessionResult Download(const std::string& fileName, const TWriterFactory& openWriter);
    // Uploads the plan's waypoints in one transfer, then each route in one of its own.
    TSessionResult Upload(const TUploadPlan& plan);

    // The rate the line is raised to for the transfers of each run, after the receiver has been
    // identified at 9600; the run ends with the line back at 9600 however it ends.
    void SetLineRate(std::int32_t baud) { WantedRate = baud; }

    // The first reason counts: it ends the running transfer and keeps later ones from starting.
    void Stop(TStopReason reason, const std::string& message, std::exception_ptr error = nullptr);
    bool Stopped() const { return Result.Reason != TStopReason::None; }

private:
    void Begin();
    void RaiseLineRate();
    void RestoreLineRate();
    void ChangeLineRate(std::int32_t baud);
    TTransferOutcome Run(const std::string& title, const std::function<TTransferOutcome()>& transfer);
    void RunDownload(TRecordKind kind, const std::string& title, TTransferOutcome (TGarmin::*download)());
    void WireDownload(TDownloadWriter& writer);
    void UnwireDownload();
    void Write(const std::function<void()>& write, std::int32_t& count);
    void SaveFile(TDownloadWriter& writer, TStagedFile& file);
    std::exception_ptr FileFailure() const;
    void StopWriting();

    TGarmin& Garmin;
    TSessionObserver& Observer;
    TSessionResult Result;
    // The running download's file, as written and as the user named it.
    std::string StagedName;
    std::string TargetName;
    std::int32_t WantedRate = BaseLineRate;
};
