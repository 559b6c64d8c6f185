#include "cli/TerminalOperation.h"

namespace {

// Where the desktop program asks, the terminal only tells what to do and asks the receiver again.
const std::string KeepTryingText =
    "The receiver does not answer.\r\nSwitch the receiver to Garmin mode (interface GARMIN); asking again.";

}  // namespace

void TTerminalOperation::BeginProgress() { Max = 100; }

// Every part of a run identifies the receiver again: that shows nothing new.
void TTerminalOperation::SetText(const std::string& text) {
    if (ShownTexts.insert(text).second) Display.ShowMessage(text);
}

void TTerminalOperation::SetProgressPosition(std::int32_t position) { Display.ShowProgress(position, Max); }

void TTerminalOperation::ReportError(const std::string& message) {
    if (OnError) OnError(message);
}

void TTerminalOperation::AskKeepTrying(const TKeepTryingAnswer& answer) {
    Display.ShowMessage(KeepTryingText);
    answer(true);
}
