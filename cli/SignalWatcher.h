#pragma once

#include <functional>
#include <memory>

// A request to stop from outside (Ctrl-C, SIGTERM; Ctrl-C and Ctrl-Break on a Windows console)
// as an event of the Qt event loop: the callback runs on the loop's thread, between other
// events, never inside a signal handler. One watcher per process.
class TSignalWatcher {
public:
    explicit TSignalWatcher(std::function<void()> onStop);
    ~TSignalWatcher();
    TSignalWatcher(const TSignalWatcher&) = delete;
    TSignalWatcher& operator=(const TSignalWatcher&) = delete;

private:
    class TPlatformWatch;
    std::unique_ptr<TPlatformWatch> Watch;
};
