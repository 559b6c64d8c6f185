#pragma once

#include <QEventLoop>
#include <functional>
#include <string>

#include "cli/ProgressDisplay.h"
#include "garmin/TransferUi.h"

// The status dialog of one transfer on a terminal: its modal wait is a QEventLoop, which keeps
// delivering port bytes and timer ticks; what the dialog would show goes to the display.
class TTerminalStatus : public TXferStatus {
public:
    // `stopped` says whether the run has ended: then no wait starts any more.
    TTerminalStatus(TProgressDisplay& display, std::function<bool()> stopped, std::function<void()> onGone)
        : Display(display), Stopped(std::move(stopped)), OnGone(std::move(onGone)) {}
    ~TTerminalStatus() override;

    void Reset() override;
    int GetMax() const override { return Max; }
    int GetPosition() const override { return Position; }
    void SetMessage(const std::string& text) override;
    void SetMax(int max) override { Max = max; }
    void SetProgress(int position) override;
    bool Execute() override;
    void EndModalOk() override { End(true); }
    bool IsShowing() const override { return Loop.isRunning() && !Ending; }

    // Ends the wait as the dialog's Cancel button would.
    void Cancel() { End(false); }

private:
    void End(bool ok);

    TProgressDisplay& Display;
    std::function<bool()> Stopped;
    std::function<void()> OnGone;
    QEventLoop Loop;
    int Max = 100;
    int Position = 0;
    bool Ending = false;
    std::string Message;
};
