#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/ProgressDisplay.h"
#include "garmin/GarminUi.h"

// The engine's user interface on a terminal: nobody is asked anything. The route-number
// question gets the number from the command line, counting on by one for each route, the identification-timeout
// question is answered OK after its text is shown, and a failure while a packet is handled goes to OnError.
class TTerminalGarminUi : public TGarminUi {
public:
    TTerminalGarminUi(TProgressDisplay& display, std::int32_t routeNumber)
        : Display(display), NextRouteNumber(routeNumber) {}

    std::unique_ptr<TXferStatus> CreateStatusDialog() override;
    bool AskRouteNumber(std::int32_t& routeNumber) override;
    bool AskInitTimeout() override;
    void ReportError(const std::string& message) override;

    std::function<void(const std::string& message)> OnError;

private:
    TProgressDisplay& Display;
    std::int32_t NextRouteNumber;
};
