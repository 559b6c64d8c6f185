#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/ProgressDisplay.h"
#include "cli/TerminalStatus.h"
#include "garmin/TransferUi.h"

// The engine's user interface on a terminal: nobody is asked anything. The route-number
// question gets the number from the command line, the identification-timeout question is
// answered OK after its text is shown, and a failure while a packet is handled ends the run.
class TTerminalGarminUi : public TGarminUi {
public:
    TTerminalGarminUi(TProgressDisplay& display, std::int32_t routeNumber)
        : Display(display), RouteNumber(routeNumber) {}

    std::unique_ptr<TXferStatus> CreateStatusDialog() override;
    bool AskRouteNumber(std::int32_t& routeNumber) override;
    bool AskInitTimeout(const std::string& text) override;
    void ReportError(const std::string& message) override;

    // Ends the running transfer, if any, as its Cancel button would, and keeps every later
    // transfer from waiting at all.
    void StopTransfers();
    bool Stopped() const { return StoppedAll; }

    std::function<void(const std::string& message)> OnError;

private:
    TProgressDisplay& Display;
    std::int32_t RouteNumber;
    TTerminalStatus* Current = nullptr;
    bool StoppedAll = false;
};
