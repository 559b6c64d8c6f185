#include "sim/PtyServer.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "garmin/LineRates.h"
#include "sim/TerminalRate.h"

namespace {

using TClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Bytes handed on in one piece: a frame arrives whole at the moment its last byte would have.
constexpr std::size_t MaxChunk = 64;
constexpr std::size_t ReadSize = 4096;

// One direction of a paced line: a byte takes ten bit times, 8N1. Time counts only from the
// moment the direction has bytes to send, so bytes after an idle moment take their full time too.
class TPace {
public:
    void Refill(TClock::time_point now, std::int32_t baud) {
        if (Sending) Credit += std::chrono::duration<double>(now - Since).count() * baud / 10.0;
        Since = now;
    }
    void SetSending(bool sending) {
        if (sending && !Sending) Since = TClock::now();
        if (!sending) Credit = 0.0;
        Sending = sending;
    }
    bool Allows(std::size_t bytes) const { return Credit >= static_cast<double>(bytes); }
    void Spend(std::size_t bytes) { Credit -= static_cast<double>(bytes); }
    double SecondsUntil(std::size_t bytes, std::int32_t baud) const {
        return std::max(0.0, (static_cast<double>(bytes) - Credit) * 10.0 / baud);
    }

private:
    bool Sending = false;
    double Credit = 0.0;
    TClock::time_point Since;
};

class TPtyPump {
public:
    TPtyPump(TSimReceiver& receiver, int fd, bool pace) : Receiver(receiver), Line(receiver), Fd(fd), Pace(pace) {}

    void RunOnce() {
        const TClock::time_point now = TClock::now();
        if (now >= NextTick) {
            Receiver.Tick();
            NextTick = std::max(NextTick + milliseconds(SimTickMs), now);
        }
        Refill(now);
        Deliver();
        Track();
        Write();
        Track();
        Wait();
        Track();
    }

    const TWireCount& Count() const { return Line.Count(); }

private:
    // A rate the line does not know still moves bytes, as junk, at the rate they would have.
    std::int32_t HostPaceRate() const { return Line.HostSideRate() > 0 ? Line.HostSideRate() : BaseLineRate; }
    // Read again right before bytes move: the host may have switched while the pump waited.
    void ReadHostRate() { Line.SetHostRate(TerminalRate(Fd)); }

    std::size_t InChunk() const { return std::min(FromHostBytes.size(), MaxChunk); }
    std::size_t OutChunk() const { return std::min(Line.NextToHostSize(), MaxChunk); }

    void Refill(TClock::time_point now) {
        FromHost.Refill(now, HostPaceRate());
        ToHost.Refill(now, Line.ReceiverRate());
    }

    // A direction's clock runs from the moment it has bytes waiting.
    void Track() {
        FromHost.SetSending(!FromHostBytes.empty());
        ToHost.SetSending(Line.Waiting() > 0);
    }

    // The host's bytes reach the receiver once they have crossed the line.
    void Deliver() {
        const std::size_t n = Pace ? InChunk() : FromHostBytes.size();
        if (n == 0 || (Pace && !FromHost.Allows(n))) return;
        const std::string bytes = FromHostBytes.substr(0, n);
        FromHostBytes.erase(0, n);
        FromHost.Spend(n);
        Receiver.Receive(bytes);
    }

    void Write() {
        const std::size_t n = Pace ? OutChunk() : Line.Waiting();
        if (n == 0 || (Pace && !ToHost.Allows(n))) return;
        ReadHostRate();
        const std::string bytes = Line.NextToHost(n);
        const ssize_t written = write(Fd, bytes.data(), bytes.size());
        if (written <= 0) return;
        Line.Sent(static_cast<std::size_t>(written));
        ToHost.Spend(static_cast<std::size_t>(written));
    }

    // Until the next tick, the next byte to read, or the moment the next chunk has crossed.
    void Wait() {
        double seconds = std::chrono::duration<double>(NextTick - TClock::now()).count();
        if (Pace && InChunk() > 0) seconds = std::min(seconds, FromHost.SecondsUntil(InChunk(), HostPaceRate()));
        if (Pace && OutChunk() > 0) seconds = std::min(seconds, ToHost.SecondsUntil(OutChunk(), Line.ReceiverRate()));
        pollfd p{Fd, static_cast<short>(FromHostBytes.size() < ReadSize ? POLLIN : 0), 0};
        if (Line.Waiting() > 0 && (!Pace || ToHost.Allows(OutChunk()))) p.events |= POLLOUT;
        const auto nanoseconds = static_cast<long long>(std::ceil(std::max(seconds, 0.0) * 1e9));
        const timespec timeout{static_cast<time_t>(nanoseconds / 1'000'000'000), nanoseconds % 1'000'000'000};
        if (ppoll(&p, 1, &timeout, nullptr) <= 0) return;
        if (p.revents & POLLIN) Read();
        // Nobody can hang up on us while we hold the slave; just never spin on it.
        else if (p.revents & (POLLHUP | POLLERR))
            usleep(10'000);
    }

    // Judged at the rate the host's port has when they are read, whenever the host wrote them:
    // a drained port has queued its bytes, and a USB-serial adapter sends what it still holds
    // at the rate set last.
    void Read() {
        char buffer[ReadSize];
        const ssize_t n = read(Fd, buffer, ReadSize - FromHostBytes.size());
        if (n <= 0) return;
        ReadHostRate();
        FromHostBytes += Line.Heard(std::string_view(buffer, static_cast<std::size_t>(n)));
    }

    TSimReceiver& Receiver;
    TSimLine Line;
    int Fd;
    bool Pace;
    std::string FromHostBytes;
    TPace FromHost;
    TPace ToHost;
    TClock::time_point NextTick = TClock::now() + milliseconds(SimTickMs);
};

}  // namespace

TWireCount ServePty(TSimReceiver& receiver, int masterFd, bool pace, const volatile std::sig_atomic_t& stop) {
    TPtyPump pump(receiver, masterFd, pace);
    while (!stop) pump.RunOnce();
    return pump.Count();
}
