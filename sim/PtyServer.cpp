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
    TPtyPump(TSimReceiver& receiver, int fd, bool pace) : Receiver(receiver), Fd(fd), Pace(pace) {
        Receiver.OnOutput = [this](const std::string& bytes) { Queue(bytes); };
    }
    ~TPtyPump() { Receiver.OnOutput = nullptr; }

    void RunOnce() {
        const Clock::time_point now = Clock::now();
        if (now >= NextTick) {
            Receiver.Tick();
            NextTick = std::max(NextTick + milliseconds(SimTickMs), now);
        }
        Refill(now);
        Write();
        Wait();
    }

private:
    void Queue(const std::string& bytes) {
        Pending += bytes;
        if (Pending.size() > MaxPendingOutput) Pending.erase(0, Pending.size() - MaxPendingOutput);
    }

    void Refill(Clock::time_point now) {
        const double seconds = std::chrono::duration<double>(now - LastRefill).count();
        LastRefill = now;
        Budget = std::min(Budget + seconds * PacedBytesPerSecond, MaxPaceBurst);
    }

    std::size_t Writable() const {
        if (!Pace) return Pending.size();
        return std::min(Pending.size(), static_cast<std::size_t>(std::max(Budget, 0.0)));
    }

    void Write() {
        const std::size_t n = Writable();
        if (n == 0) return;
        const ssize_t written = write(Fd, Pending.data(), n);
        if (written <= 0) return;
        Pending.erase(0, static_cast<std::size_t>(written));
        Budget -= static_cast<double>(written);
    }

    void Wait() {
        const auto untilTick = std::chrono::duration_cast<milliseconds>(NextTick - Clock::now()).count();
        int timeout = static_cast<int>(std::clamp<long long>(untilTick + 1, 0, SimTickMs));
        pollfd p{Fd, POLLIN, 0};
        if (!Pending.empty()) {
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
        const ssize_t n = read(Fd, buffer, sizeof buffer);
        if (n > 0) Receiver.Receive(std::string_view(buffer, static_cast<std::size_t>(n)));
    }

    TSimReceiver& Receiver;
    int Fd;
    bool Pace;
    std::string Pending;
    double Budget = 0.0;
    Clock::time_point LastRefill = Clock::now();
    Clock::time_point NextTick = Clock::now() + milliseconds(SimTickMs);
};

}  // namespace

void ServePty(TSimReceiver& receiver, int masterFd, bool pace, const volatile std::sig_atomic_t& stop) {
    TPtyPump pump(receiver, masterFd, pace);
    while (!stop) pump.RunOnce();
}
