/*
 * Runs a download or upload over the chosen port and turns the way it ended into an exit status
 * and a message. The constructor wires the parts together, opens the port and starts the silence
 * timer. Download and Upload then follow one path: start the session, wait in a local event loop,
 * wind down in Finish, and print the reports. An error, a silent receiver and a cancel all end a
 * run through Session.Stop, and the reason given there later picks the exit status.
 */
#include "cli/CliSession.h"

#include <QEventLoop>
#include <iostream>

#include "cli/DownloadReport.h"
#include "cli/NameChangeReport.h"
#include "cli/TransferReport.h"
#include "drive/DriveTexts.h"
#include "host/HostText.h"
#include "port/PortNames.h"
#include "port/UsbPortNames.h"
#include "port/UsbTexts.h"

namespace {

// 0 only for a run that completed every transfer without leaving out or missing a record.
int ExitStatusOf(const TSessionResult& result) {
    // A run can stop for no reason and still not be whole, for instance with a skipped record;
    // that counts as an error, not as success. A packet failure falls to the default.
    switch (result.Reason) {
        case TStopReason::None: return result.Whole() ? ExitOk : ExitError;
        case TStopReason::Cancelled:
        case TStopReason::ReceiverSilent: return ExitStopped;
        default: return ExitError;
    }
}

// A unit that is a drive leaves out whole files.
std::string SkippedMessage(const std::vector<TSkippedRecord>& skipped) {
    // The list must not be empty, since its first entry picks the noun for all: Number 0 stands
    // for a file. One entry numbered 7 gives "1 record could not be read and was left out", three
    // numbered 0 give "3 files could not be read and were left out".
    const std::size_t n = skipped.size();
    const std::string what = skipped.front().Number == 0 ? " file" : " record";
    return std::to_string(n) + what + (n == 1 ? " could not be read and was" : "s could not be read and were") +
           " left out";
}

// A stopped run keeps the session's own message, and so does a whole one. Only a run that
// completed with gaps gets a text built here, its faults joined by "; ", as in "2 records could
// not be read and were left out; not everything was sent".
std::string EndMessage(const TSessionResult& result) {
    if (!result.Completed() || result.Whole()) return result.Message;
    std::vector<std::string> faults;
    if (!result.Skipped.empty()) faults.push_back(SkippedMessage(result.Skipped));
    if (!result.Missing.empty()) faults.push_back("records the receiver announced did not arrive");
    if (result.Unsent.Any()) faults.push_back("not everything was sent");
    if (result.Verification && !result.Verification->Matched()) faults.push_back("records in doubt after checking");
    std::string message;
    for (const std::string& fault : faults) message += (message.empty() ? "" : "; ") + fault;
    return message;
}

// Null means no second reading, either because none was asked for or because the unit is a drive;
// the session then works on the host's receiver directly.
std::unique_ptr<TVerifyingReceiver> VerifyingIf(bool verify, TReceiverHost& host) {
    if (!verify) return nullptr;
    if (!host.IsDrive()) return std::make_unique<TVerifyingReceiver>(host.Receiver());
    std::cerr << "quillon-cli: --verify leaves out a unit that is a drive: its files are read as they are\n";
    return nullptr;
}

// A COM name is kept as such, so that messages name it beside its device.
TPortChoice PortChoiceOf(const TCliOptions& options) {
    // 0 stands for a port argument that is no COM name.
    return {ComNumberOf(options.PortArgument).value_or(0), options.PortDevice};
}

}  // namespace

// Members are built in the order the header declares them, and each needs the ones before it: the
// host takes Operation, the verifying receiver wraps the host's, and Session is given one of the
// two. Destruction runs backwards, so Signals, whose handler calls Session, goes first.
TCliSession::TCliSession(const TCliOptions& options, TProgressDisplay& display)
    : Display(display),
      Operation(display, options.RouteNumber),
      Receiver(MakeReceiverHost(PortChoiceOf(options), Operation)),
      Verifying(VerifyingIf(options.Verify, *Receiver)),
      Session(Verifying ? static_cast<TReceiver&>(*Verifying) : Receiver->Receiver(), Operation),
      Signals([this] { Session.Stop(TStopReason::Cancelled, "cancelled"); }) {
    // Set here and not earlier because the handler needs the finished Session.
    Operation.OnError = [this](const std::string& message) { Session.Stop(TStopReason::PacketFailed, message); };
    // The trace before the port: a trace that cannot be written sends nothing.
    if (!options.TraceFile.empty()) Receiver->StartTrace(options.TraceFile);
    Receiver->Open();
    // Started after the port is open, so the time taken to open it does not count as silence.
    WatchSilence(options);
    Receiver->SetLineRate(options.Baud);
    if (options.Baud != BaseLineRate && IsUsbPort(options.PortArgument))
        Display.ShowResult(std::string("quillon-cli: ") + UsbTexts::BaudIgnored);
}

// Only a good frame counts as an answer: line noise and NMEA text do not.
void TCliSession::WatchSilence(const TCliOptions& options) {
    const std::string silence = "no valid packet from the receiver on " + options.PortArgument.toStdString() + " for " +
                                std::to_string(options.TimeoutSeconds) + " seconds";
    Silence.setSingleShot(true);
    Silence.setTimerType(Qt::PreciseTimer);  // never before the time the user gave
    QObject::connect(&Silence, &QTimer::timeout, &Silence,
                     [this, silence] { Session.Stop(TStopReason::ReceiverSilent, silence); });
    // Starting a running timer again begins its interval anew, so the limit applies to each gap
    // between answers and not to the whole run.
    QObject::connect(Receiver.get(), &TReceiverHost::ReceiverHeard, &Silence, [this] { Silence.start(); });
    // This sets the interval that the argumentless start above reuses. MaxTimeoutSeconds gives
    // 2,147,483,000 ms, which still fits a 32-bit int.
    Silence.start(options.TimeoutSeconds * 1000);
}

const TSessionResult& TCliSession::WaitForRun() {
    QEventLoop loop;
    Session.OnFinished = [&loop](const TSessionResult&) { loop.quit(); };
    // A run may be over before this point; its finish would then quit no loop, and exec would wait
    // for good.
    if (Session.Running()) loop.exec();
    // The handler refers to the local loop and must not outlive it.
    Session.OnFinished = nullptr;
    return Session.Result();
}

TRunResult TCliSession::Download(const std::string& fileName, const TDownloadWriterFactory& openWriter,
                                 TRecordKinds kinds) {
    Session.StartDownload(fileName, openWriter, kinds);
    const TSessionResult& result = WaitForRun();
    const TRunResult run = Finish(result);
    for (const std::string& line : DownloadReport(result, fileName)) Display.ShowResult(line);
    for (const std::string& line : VerificationReport(result, false)) Display.ShowResult(line);
    return run;
}

// Renamed waypoints are told like the plan's warnings, whatever --quiet says: the receiver holds
// them under names the file does not know.
TRunResult TCliSession::Upload(const TUploadPlan& plan) {
    Session.StartUpload(plan);
    const TSessionResult& result = WaitForRun();
    const TRunResult run = Finish(result);
    // This writes past Display, so it has to follow Finish, which ends an open progress bar's
    // line.
    ReportNameChanges(result.Renamed, std::cerr);
    if (!result.WrittenFile.empty())
        Display.ShowResult(HostText(DriveTexts::Written).arg(QString::fromStdString(result.WrittenFile)).toStdString());
    for (const std::string& line : UploadReport(result, plan)) Display.ShowResult(line);
    for (const std::string& line : VerificationReport(result, true)) Display.ShowResult(line);
    return run;
}

TRunResult TCliSession::Finish(const TSessionResult& result) {
    // Stopped first, so that a timeout cannot fire once the run is over.
    Silence.stop();
    Receiver->Flush();
    Display.EndTransfer();
    return {ExitStatusOf(result), EndMessage(result)};
}
