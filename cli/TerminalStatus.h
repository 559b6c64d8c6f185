#pragma once

#include <QEventLoop>
#include <string>

#include "cli/ProgressDisplay.h"
#include "garmin/XferStatus.h"

// The status dialog of one transfer on a terminal: its modal wait is a QEventLoop, which keeps
// delivering port bytes and timer ticks; what the dialog would show goes to the display.
class TTerminalStatus : public TXferStatus {
public:
    explicit TTerminalStatus(TProgressDisplay& display) : Display(display) {}

    void Reset() override;
    int GetMax() const override { return Max; }
    int GetPosition() const override { return Position; }
    void SetMessage(const std::string& text) override;
    void SetMax(int max) override { Max = max; }
    void SetProgress(int position) override;
    bool Execute() override;
    void EndModalOk() override { End(true); }
    void EndModalCancel() override { End(false); }
    bool IsShowing() const override { return Loop.isRunning() && !Ending; }

private:
    void End(bool ok);

    TProgressDisplay& Display;
    QEventLoop Loop;
    int Max = 100;
    int Position = 0;
    bool Ending = false;
    std::string Message;
};
