#pragma once

#include <QTimer>
#include <memory>
#include <string>

#include "cli/CliOptions.h"
#include "cli/ProgressDisplay.h"
#include "cli/RunResult.h"
#include "cli/SignalWatcher.h"
#include "cli/TerminalOperation.h"
#include "session/TransferSession.h"
#include "session/VerifyingReceiver.h"
#include "session/qt/ReceiverHosts.h"

// What quillon-cli adds to a transfer session: the terminal as its user interface, the port
// named on the command line, the silence watch and Ctrl-C, and exit statuses. Each run waits in
// the program's own event loop until the session says it finished.
class TCliSession {
public:
    // Opens the port; throws TQuillonError when it cannot.
    TCliSession(const TCliOptions& options, TProgressDisplay& display);
    TCliSession(const TCliSession&) = delete;
    TCliSession& operator=(const TCliSession&) = delete;

    TRunResult Download(const std::string& fileName, const TDownloadWriterFactory& openWriter, TRecordKinds kinds);
    TRunResult Upload(const TUploadPlan& plan);

private:
    void WatchSilence(const TCliOptions& options);
    const TSessionResult& WaitForRun();
    // Lets the last acknowledgement leave and says how the run ended.
    TRunResult Finish(const TSessionResult& result);

    TProgressDisplay& Display;
    TTerminalOperation Operation;
    std::unique_ptr<TReceiverHost> Receiver;
    // With --verify, the receiver read again around the host's.
    std::unique_ptr<TVerifyingReceiver> Verifying;
    TTransferSession Session;
    QTimer Silence;
    TSignalWatcher Signals;
};
