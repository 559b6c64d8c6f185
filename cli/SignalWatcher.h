#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

// SIGINT and SIGTERM as events of the Qt event loop: the handler only writes to a pipe, and
// the callback runs on the loop's thread, between other events. One watcher per process.
class TSignalWatcher {
public:
    explicit TSignalWatcher(std::function<void(int signal)> onSignal);
    ~TSignalWatcher();
    TSignalWatcher(const TSignalWatcher&) = delete;
    TSignalWatcher& operator=(const TSignalWatcher&) = delete;

private:
    void Drain();

    std::function<void(int)> OnSignal;
    int Pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> Notifier;
};
