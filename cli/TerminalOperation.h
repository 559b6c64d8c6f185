#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "cli/ProgressDisplay.h"
#include "garmin/Operation.h"

// A run on a terminal: what the status dialog would show goes to the display, and nobody is
// asked anything. The route number comes from the command line, counting on by one for each
// route; the identification-timeout question is answered "keep trying" after its text is
// shown; a failure while a packet is handled goes to OnError.
class TTerminalOperation : public TOperation {
public:
    TTerminalOperation(TProgressDisplay& display, std::int32_t routeNumber)
        : Display(display), NextRouteNumber(routeNumber) {}

    void TransferStarting(const TTransferPart& part) override { Display.BeginTransfer(part.Title); }
    void BeginProgress() override;
    void SetText(const std::string& text) override;
    void SetProgressRange(std::int32_t max) override { Max = max; }
    void SetProgressPosition(std::int32_t position) override;
    void Note(const std::string& text) override { Display.ShowMessage(text); }
    void ReportError(const std::string& message) override;
    void AskRouteNumber(const TRouteNumberAnswer& answer) override { answer(NextRouteNumber++); }
    void AskKeepTrying(const TKeepTryingAnswer& answer) override;

    // What the receiver said of itself may be shown once again.
    void BeginRun() override { ShownTexts.clear(); }

    std::function<void(const std::string& message)> OnError;

private:
    TProgressDisplay& Display;
    std::int32_t NextRouteNumber;
    std::int32_t Max = 100;
    std::set<std::string> ShownTexts;
};
