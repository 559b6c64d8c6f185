#pragma once

#include <QTimer>
#include <string>

#include "cli/CliOptions.h"
#include "cli/ProgressDisplay.h"
#include "cli/RunResult.h"
#include "cli/SignalWatcher.h"
#include "cli/TerminalGarminUi.h"
#include "garmin/Garmin.h"
#include "port/ComPort.h"
#include "session/TransferSession.h"
#include "session/qt/EngineDriver.h"

// What quillon-cli adds to a transfer session: the terminal as its user interface, the port
// named on the command line, the silence watch and Ctrl-C, and exit statuses.
class TCliSession : public TSessionObserver {
public:
    // Opens the port; throws TQuillonError when it cannot.
    TCliSession(const TCliOptions& options, TProgressDisplay& display);
    TCliSession(const TCliSession&) = delete;
    TCliSession& operator=(const TCliSession&) = delete;

    TRunResult Download(const std::string& fileName, const TTransferSession::TWriterFactory& openWriter);
    TRunResult Upload(const TUploadPlan& plan);

    void TransferStarting(const std::string& title) override;
    void Note(const std::string& text) override;

private:
    void OpenPort(const QString& device);
    void WatchSilence(const TCliOptions& options);
    // Lets the last acknowledgement leave and says how the run ended.
    TRunResult Finish(const TSessionResult& result);

    TProgressDisplay& Display;
    TTerminalGarminUi Ui;
    TGarmin Engine;
    TComPort Port;
    TTransferSession Session;
    TEngineDriver Driver;
    QTimer Silence;
    TSignalWatcher Signals;
};
