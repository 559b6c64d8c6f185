/*
 * Runs one download or upload at a time and gathers its result in Outcome. A start clears the last
 * run through Begin, then passes this object to the receiver, whose callbacks are passed on to the
 * operation, written to the file or counted. Finished ends every run: it saves the file, lists
 * what was not sent and hands Outcome to the host.
 */
#include "session/TransferSession.h"

#include <exception>

#include "base/ErrorMessage.h"
#include "base/FileError.h"

TTransferSession::TTransferSession(TReceiver& receiver, TOperation& operation)
    : Receiver(receiver), Operation(operation) {}

TTransferSession::~TTransferSession() = default;

void TTransferSession::Begin() {
    Operation.BeginRun();
    Outcome = {};
    // The writer goes before the staged file, whose destructor removes the file the writer may
    // still hold open.
    Writer.reset();
    File.reset();
    TargetName.clear();
    Plan = nullptr;
}

void TTransferSession::StartDownload(const std::string& fileName, const TDownloadWriterFactory& openWriter,
                                     TRecordKinds kinds) {
    Begin();
    File = std::make_unique<TStagedFile>(fileName);
    TargetName = fileName;
    try {
        Writer = openWriter(File->Path());
    } catch (const std::exception&) {
        // The failure is translated while File still exists, because FileFailure compares the
        // error's file name with File->Path(). Resetting File then removes whatever the writer had
        // created.
        const std::exception_ptr failure = FileFailure();
        File.reset();
        std::rethrow_exception(failure);
    }
    // Set before the receiver is called, so that a Stop arriving during that call is passed on to
    // it.
    IsRunning = true;
    Receiver.StartDownload(kinds, *this);
}

void TTransferSession::StartUpload(const TUploadPlan& plan) {
    Begin();
    Plan = &plan;
    IsRunning = true;
    Receiver.StartUpload(plan, *this);
}

void TTransferSession::Stop(TStopReason reason, const std::string& message, std::exception_ptr error) {
    // Outcome.Reason is set before the receiver is told, so a failure it reports in response to
    // being stopped returns here and cannot replace the first reason.
    if (Stopped() || reason == TStopReason::None) return;
    Outcome.Reason = reason;
    Outcome.Message = message;
    Outcome.Error = error;
    if (IsRunning) Receiver.Stop(message);
}

void TTransferSession::TransferStarting(const TTransferPart& part) { Operation.TransferStarting(part); }

void TTransferSession::WaypointReceived(const TGarminWaypoint& waypoint) {
    // The operation hears of the record even when Write then drops it after a failed write.
    Operation.WaypointReceived(waypoint);
    Write([&](TDownloadWriter& writer) { writer.WriteWaypoint(waypoint); }, Outcome.Moved.Waypoints);
}

void TTransferSession::RouteReceived(const TGarminRoute& route) {
    Operation.RouteReceived(route);
    Write([&](TDownloadWriter& writer) { writer.WriteRoute(route); }, Outcome.Moved.Routes);
}

void TTransferSession::TrackReceived(const TGarminTrack& track) {
    Operation.TrackReceived(track);
    Write([&](TDownloadWriter& writer) { writer.WriteTrack(track); }, Outcome.Moved.Tracks);
}

void TTransferSession::RecordSkipped(const TSkippedRecord& record) { Outcome.Skipped.push_back(record); }

void TTransferSession::DownloadEnded(TRecordKind kind, TTransferOutcome outcome, std::int32_t missing) {
    if (outcome == TTransferOutcome::NotSupported) Outcome.NotSupported.push_back(kind);
    // Only an incomplete transfer leaves a count of missing records.
    if (outcome == TTransferOutcome::Incomplete) Outcome.Missing.push_back({kind, missing});
}

void TTransferSession::Uploaded(TRecordKind kind, std::int32_t count) {
    switch (kind) {
        case TRecordKind::Waypoint: Outcome.Moved.Waypoints += count; break;
        case TRecordKind::Route: Outcome.Moved.Routes += count; break;
        case TRecordKind::Track: Outcome.Moved.Tracks += count; break;
    }
}

// Replaces the list, so a run is expected to report its changes in one call.
void TTransferSession::NamesChanged(const std::vector<TNameChange>& changes) { Outcome.Renamed = changes; }

void TTransferSession::FileWritten(const std::string& path) { Outcome.WrittenFile = path; }

void TTransferSession::Note(const std::string& text) { Operation.Note(text); }

void TTransferSession::Verified(const TVerification& verification) { Outcome.Verification = verification; }

void TTransferSession::Failed(TStopReason reason, const std::string& message, std::exception_ptr error) {
    Stop(reason, message, error);
}

void TTransferSession::Finished() {
    // The order matters: saving needs the writer and the staged file, and closing the writer must
    // come before File removes an uncommitted file.
    SaveFile();
    CountUnsent();
    Writer.reset();
    File.reset();
    IsRunning = false;
    // IsRunning is already false here, so the host may start another run from OnFinished. That
    // clears Outcome, which the host was passed by reference, so it must copy what it still needs
    // first.
    if (OnFinished) OnFinished(Outcome);
}

// After a failed write nothing more goes to the file: it would not be counted.
void TTransferSession::Write(const std::function<void(TDownloadWriter&)>& write, std::int32_t& count) {
    // Uploads have no writer. The count rises only after the write returns: if the third waypoint
    // throws, Moved.Waypoints stays at 2.
    if (!Writer || Outcome.Reason == TStopReason::WriteFailed) return;
    try {
        write(*Writer);
        ++count;
    } catch (const std::exception&) {
        StopWriting();
    }
}

// Called while a failure of the download's file is handled. The staged file's name in it becomes
// the target's: the user chose that file and never sees the other.
std::exception_ptr TTransferSession::FileFailure() const {
    try {
        // Rethrows the exception being handled just to sort it by type, so this must be called
        // from inside a catch block; without a current exception the program would terminate.
        throw;
    } catch (const TFileError& error) {
        if (File && error.FileName == File->Path())
            return std::make_exception_ptr(TFileError(error.Action, TargetName, error.Reason, error.Line));
    } catch (...) {}
    // The inner handlers have ended by now, so this is again the caller's exception, unchanged.
    return std::current_exception();
}

void TTransferSession::StopWriting() {
    const std::exception_ptr error = FileFailure();
    Stop(TStopReason::WriteFailed, ErrorMessage(error), error);
}

// Only a file that holds something and was written whole replaces the target.
void TTransferSession::SaveFile() {
    // Other stop reasons are not tested: a download cancelled after five waypoints is still
    // finished and saved with those five.
    if (!Writer || Outcome.Reason == TStopReason::WriteFailed || !Outcome.Moved.Any()) return;
    try {
        // The writer finishes before the rename, as Commit needs a closed file. Saved is set only
        // once both have succeeded.
        Writer->Finish();
        File->Commit();
        Outcome.Saved = true;
    } catch (const std::exception&) {
        StopWriting();
    }
}

// The receiver takes each kind in the plan's order, so what it did not take is the rest.
void TTransferSession::CountUnsent() {
    if (!Plan) return;
    const auto rest = [](const auto& planned, std::int32_t taken, std::vector<std::string>& names) {
        // With 10 waypoints planned and 7 taken, the names at places 7, 8 and 9 are listed. A
        // count at or beyond the end lists nothing.
        for (std::size_t i = static_cast<std::size_t>(taken); i < planned.size(); ++i) names.push_back(planned[i].Name);
    };
    rest(Plan->Waypoints, Outcome.Moved.Waypoints, Outcome.Unsent.Waypoints);
    rest(Plan->Routes, Outcome.Moved.Routes, Outcome.Unsent.Routes);
    rest(Plan->Tracks, Outcome.Moved.Tracks, Outcome.Unsent.Tracks);
    // The plan belongs to the caller and is only promised until the run finishes.
    Plan = nullptr;
}
