#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "sim/SimReceiver.h"

// What crossed the line, counted at the receiver's end.
struct TWireCount {
    std::uint64_t BytesToHost = 0;
    std::uint64_t BytesFromHost = 0;
    // Every one of those bytes at a tenth of the rate it was sent at: the least time the line
    // needed for them.
    double Seconds = 0.0;
};

// The serial line between the host's port and the receiver. The receiver's bytes wait with the
// rate they go out at, and a byte sent at one rate and read at another arrives as junk with no
// frame in it, as a UART's framing errors do. The owner hands the receiver what it hears.
class TSimLine {
public:
    explicit TSimLine(TSimReceiver& receiver);
    ~TSimLine();
    TSimLine(const TSimLine&) = delete;
    TSimLine& operator=(const TSimLine&) = delete;

    // The rate the host's port is set to; 0 for one the line does not know.
    void SetHostRate(std::int32_t baud) { HostRate = baud; }
    std::int32_t HostSideRate() const { return HostRate; }
    // The rate at the receiver's end: that of the bytes going out now.
    std::int32_t ReceiverRate() const { return Output.front().Rate; }

    // What the receiver hears of bytes the host sends now.
    std::string Heard(std::string_view bytes);
    // The next (at most `max`) bytes for the host, as it reads them; all go at ReceiverRate().
    std::string NextToHost(std::size_t max) const;
    // How many bytes NextToHost can give.
    std::size_t NextToHostSize() const { return Output.front().Bytes.size(); }
    // The first `count` bytes of NextToHost have left.
    void Sent(std::size_t count);
    std::size_t Waiting() const { return WaitingBytes; }
    const TWireCount& Count() const { return Wire; }

private:
    struct TBurst {
        std::int32_t Rate;
        std::string Bytes;
    };

    void Queue(const std::string& bytes);
    void Switch(std::int32_t baud);
    void DropSentBursts();
    void CountWire(std::uint64_t& counter, std::size_t bytes, std::int32_t baud);

    TSimReceiver& Receiver;
    std::deque<TBurst> Output;  // never empty
    std::size_t WaitingBytes = 0;
    std::int32_t HostRate;
    TWireCount Wire;
};
