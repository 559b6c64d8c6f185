#pragma once

#include <QTimer>
#include <functional>
#include <string>

#include "cli/CliOptions.h"
#include "cli/ProgressDisplay.h"
#include "cli/RunResult.h"
#include "cli/SignalWatcher.h"
#include "cli/TerminalGarminUi.h"
#include "garmin/GarminXfer.h"
#include "port/ComPort.h"

enum class TRunEnd { Completed, Failed, Cancelled, TimedOut };

// One run of transfers against the receiver on the named port: the engine, the port, the
// one-second tick, the silence watch and Ctrl-C. The first reason to stop ends the running
// transfer and keeps later ones from starting; Finish says how the run ended.
class TCliSession {
public:
    // Opens the port; throws TQuillonError when it cannot.
    TCliSession(const TCliOptions& options, TProgressDisplay& display);
    TCliSession(const TCliSession&) = delete;
    TCliSession& operator=(const TCliSession&) = delete;

    TGarmin& Garmin() { return Engine; }
    bool Running() const { return !Ui.Stopped(); }

    // One transfer of the engine, unless the run has stopped; a failure stops the run.
    void Run(void (TGarmin::*transfer)());
    void Run(const std::function<void()>& transfer);
    void Fail(const std::string& message);
    // Lets the last acknowledgement leave and says how the run ended.
    TRunResult Finish();

private:
    void WireEngine();
    void OpenPort(const QString& device);
    void StartTimers(const TCliOptions& options);
    void Stop(TRunEnd end, const std::string& message);
    void ReadPort(int count);
    void Guarded(const std::function<void()>& action);

    TProgressDisplay& Display;
    TTerminalGarminUi Ui;
    TGarmin Engine;
    TComPort Port;
    QTimer Ticker;
    QTimer Silence;
    TSignalWatcher Signals;
    TRunEnd End = TRunEnd::Completed;
    std::string EndMessage;
};
