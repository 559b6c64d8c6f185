#include "sim/PtyServer.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Output nobody reads (no host on the line) is dropped beyond this, oldest first.
constexpr std::size_t MaxPendingOutput = 64 * 1024;
// A paced line may catch up on at most this many bytes after an idle moment.
constexpr double MaxPaceBurst = 16.0;

class TPtyPump {
public:
    TPtyPump(TSimReceiver& receiver, int fd, bool pace) : receiver_(receiver), fd_(fd), pace_(pace) {
        receiver_.OnOutput = [this](const std::string& bytes) { Queue(bytes); };
    }
    ~TPtyPump() { receiver_.OnOutput = nullptr; }

    void RunOnce() {
        const Clock::time_point now = Clock::now();
        if (now >= nextTick_) {
            receiver_.Tick();
            nextTick_ = std::max(nextTick_ + milliseconds(SimTickMs), now);
        }
        Refill(now);
        Write();
        Wait();
    }

private:
    void Queue(const std::string& bytes) {
        pending_ += bytes;
        if (pending_.size() > MaxPendingOutput) pending_.erase(0, pending_.size() - MaxPendingOutput);
    }

    void Refill(Clock::time_point now) {
        const double seconds = std::chrono::duration<double>(now - lastRefill_).count();
        lastRefill_ = now;
        budget_ = std::min(budget_ + seconds * PacedBytesPerSecond, MaxPaceBurst);
    }

    std::size_t Writable() const {
        if (!pace_) return pending_.size();
        return std::min(pending_.size(), static_cast<std::size_t>(std::max(budget_, 0.0)));
    }

    void Write() {
        const std::size_t n = Writable();
        if (n == 0) return;
        const ssize_t written = write(fd_, pending_.data(), n);
        if (written <= 0) return;
        pending_.erase(0, static_cast<std::size_t>(written));
        budget_ -= static_cast<double>(written);
    }

    void Wait() {
        const auto untilTick = std::chrono::duration_cast<milliseconds>(nextTick_ - Clock::now()).count();
        int timeout = static_cast<int>(std::clamp<long long>(untilTick + 1, 0, SimTickMs));
        pollfd p{fd_, POLLIN, 0};
        if (!pending_.empty()) {
            if (Writable() > 0)
                p.events |= POLLOUT;
            else
                timeout = std::min(timeout, 2);  // the pace budget grows by a byte a millisecond
        }
        if (poll(&p, 1, timeout) <= 0) return;
        if (p.revents & POLLIN) Read();
        // Nobody can hang up on us while we hold the slave; just never spin on it.
        else if (p.revents & (POLLHUP | POLLERR))
            usleep(10'000);
    }

    void Read() {
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) receiver_.Receive(std::string_view(buffer, static_cast<std::size_t>(n)));
    }

    TSimReceiver& receiver_;
    int fd_;
    bool pace_;
    std::string pending_;
    double budget_ = 0.0;
    Clock::time_point lastRefill_ = Clock::now();
    Clock::time_point nextTick_ = Clock::now() + milliseconds(SimTickMs);
};

}  // namespace

void ServePty(TSimReceiver& receiver, int masterFd, bool pace, const volatile std::sig_atomic_t& stop) {
    TPtyPump pump(receiver, masterFd, pace);
    while (!stop) pump.RunOnce();
}
