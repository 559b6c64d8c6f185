/*
 * Turns SIGINT and SIGTERM into calls of a callback on the Qt event loop. NoteSignal writes the
 * signal's number into a pipe, a notifier on the read end wakes the loop, and Drain calls back
 * once for each byte. The handler finds the pipe through a file-wide descriptor, so one watcher at
 * a time can be active.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "base/QuillonError.h"
#include "cli/SignalWatcher.h"

namespace {

constexpr int WatchedSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t WriteEnd = -1;

void NoteSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a note of a signal; nothing more to do in a handler.
    if (WriteEnd >= 0 && write(WriteEnd, &byte, 1) < 0) errno = savedErrno;
    errno = savedErrno;
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : WatchedSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

// The handler only writes a byte to a pipe, whose read end the event loop watches.
class TSignalWatcher::TPlatformWatch {
public:
    explicit TPlatformWatch(std::function<void()> onStop) : OnStop(std::move(onStop)) {
        // Both ends are non-blocking: the handler must not hang on a full pipe, and the loop in
        // Drain ends when a read finds nothing left.
        if (pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) throw TQuillonError("Cannot create the signal pipe");
        WriteEnd = Pipe[1];
        Notifier = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
        QObject::connect(Notifier.get(), &QSocketNotifier::activated, Notifier.get(), [this] { Drain(); });
        SetHandler(NoteSignal);
    }

    ~TPlatformWatch() {
        // The default action comes back before the pipe is closed, so that a late signal does not
        // write to a closed descriptor.
        SetHandler(SIG_DFL);
        WriteEnd = -1;
        Notifier.reset();
        close(Pipe[0]);
        close(Pipe[1]);
    }

private:
    void Drain() {
        unsigned char byte = 0;
        while (read(Pipe[0], &byte, 1) == 1) OnStop();
    }

    std::function<void()> OnStop;
    int Pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> Notifier;
};

TSignalWatcher::TSignalWatcher(std::function<void()> onStop)
    : Watch(std::make_unique<TPlatformWatch>(std::move(onStop))) {}

TSignalWatcher::~TSignalWatcher() = default;
