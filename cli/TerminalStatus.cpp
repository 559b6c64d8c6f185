#include "cli/TerminalStatus.h"

namespace {

constexpr int ModalOk = 1;
constexpr int ModalCancel = 0;

}  // namespace

void TTerminalStatus::Reset() {
    Position = 0;
    Max = 100;
    Message.clear();
}

// A product data packet that comes again shows nothing new.
void TTerminalStatus::SetMessage(const std::string& text) {
    if (text == Message) return;
    Message = text;
    Display.ShowMessage(text);
}

void TTerminalStatus::SetProgress(int position) {
    Position = position;
    Display.ShowProgress(Position, Max);
}

bool TTerminalStatus::Execute() {
    Ending = false;
    const int result = Loop.exec();
    Display.EndTransfer();
    return result == ModalOk;
}

void TTerminalStatus::End(bool ok) {
    // The first end counts: a cancel right after the transfer completed does not undo it.
    if (!Loop.isRunning() || Ending) return;
    Ending = true;
    Loop.exit(ok ? ModalOk : ModalCancel);
}
