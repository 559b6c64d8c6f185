#include "cli/TerminalGarminUi.h"

std::unique_ptr<TXferStatus> TTerminalGarminUi::CreateStatusDialog() {
    auto status = std::make_unique<TTerminalStatus>(
        Display, [this] { return StoppedAll; }, [this] { Current = nullptr; });
    Current = status.get();
    return status;
}

bool TTerminalGarminUi::AskRouteNumber(std::int32_t& routeNumber) {
    routeNumber = RouteNumber;
    return true;
}

bool TTerminalGarminUi::AskInitTimeout(const std::string& text) {
    Display.ShowMessage(text);
    return true;
}

void TTerminalGarminUi::ReportError(const std::string& message) {
    if (OnError) OnError(message);
}

void TTerminalGarminUi::StopTransfers() {
    StoppedAll = true;
    if (Current) Current->Cancel();
}
