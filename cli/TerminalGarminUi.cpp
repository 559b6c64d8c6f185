#include "cli/TerminalGarminUi.h"

#include "cli/TerminalStatus.h"

namespace {

// Where the desktop program asks, the terminal only tells what to do and asks the receiver again.
const std::string InitTimeoutText =
    "The receiver does not answer.\r\nSwitch the receiver to Garmin mode (interface GARMIN); asking again.";

}  // namespace

std::unique_ptr<TXferStatus> TTerminalGarminUi::CreateStatusDialog() {
    return std::make_unique<TTerminalStatus>(Display);
}

bool TTerminalGarminUi::AskRouteNumber(std::int32_t& routeNumber) {
    routeNumber = NextRouteNumber++;
    return true;
}

bool TTerminalGarminUi::AskInitTimeout() {
    Display.ShowMessage(InitTimeoutText);
    return true;
}

void TTerminalGarminUi::ReportError(const std::string& message) {
    if (OnError) OnError(message);
}
