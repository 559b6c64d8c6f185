/*
 * Turns Ctrl-C and Ctrl-Break into calls of a callback on the Qt event loop: the console's handler
 * sets an event, and a notifier on it runs the callback. The event is file-wide because a console
 * handler is given no context of its own.
 */
#include <windows.h>

#include <QWinEventNotifier>

#include "base/QuillonError.h"
#include "cli/SignalWatcher.h"

namespace {

HANDLE StopEvent = nullptr;

// Runs on a thread of the console's own: it only sets the event that the loop watches.
BOOL WINAPI NoteControl(DWORD control) {
    // FALSE passes other controls, such as the closing of the console, on to the next handler.
    if (control != CTRL_C_EVENT && control != CTRL_BREAK_EVENT) return FALSE;
    SetEvent(StopEvent);
    return TRUE;
}

}  // namespace

class TSignalWatcher::TPlatformWatch {
public:
    explicit TPlatformWatch(std::function<void()> onStop) {
        // An auto-reset event: presses that arrive before the loop looks merge into one callback.
        StopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!StopEvent) throw TQuillonError("Cannot create the event for Ctrl-C");
        Notifier = std::make_unique<QWinEventNotifier>(StopEvent);
        QObject::connect(Notifier.get(), &QWinEventNotifier::activated, Notifier.get(),
                         [onStop = std::move(onStop)] { onStop(); });
        SetConsoleCtrlHandler(NoteControl, TRUE);
    }

    ~TPlatformWatch() {
        SetConsoleCtrlHandler(NoteControl, FALSE);
        Notifier.reset();
        CloseHandle(StopEvent);
        StopEvent = nullptr;
    }

private:
    std::unique_ptr<QWinEventNotifier> Notifier;
};

TSignalWatcher::TSignalWatcher(std::function<void()> onStop)
    : Watch(std::make_unique<TPlatformWatch>(std::move(onStop))) {}

TSignalWatcher::~TSignalWatcher() = default;
