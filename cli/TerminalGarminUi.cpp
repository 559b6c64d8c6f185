#include "cli/TerminalGarminUi.h"

#include "cli/TerminalStatus.h"

namespace {

const std::string InitTimeoutText =
    "Garmin Initialisierung Timeout\r\nBitte stellen Sie Ihr GPS auf GARMIN Protokoll und klicken OK";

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
