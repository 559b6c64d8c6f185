#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The receiver's side of a rate change: the rate it offers for the one the host asks for, and
// its return to 9600 when the host does not prove the new rate with a ping in time.
class TSimLineRate {
public:
    // `accepted`: the rates it takes besides 9600; empty for a receiver that ignores requests.
    TSimLineRate(std::vector<std::int32_t> accepted, int fallbackTicks);

    // The closest rate it takes (the lower one of two as close); none when it ignores requests.
    std::optional<std::int32_t> Offer(std::int32_t asked) const;
    // It uses `rate` from now on and waits for a ping at it, unless that is 9600.
    void Switch(std::int32_t rate);
    void Confirm() { TicksLeft = 0; }
    // True when this tick ended the wait for a ping: the rate is 9600 again.
    bool Tick();
    std::int32_t Rate() const { return Current; }

private:
    std::vector<std::int32_t> Accepted;
    int FallbackTicks;
    std::int32_t Current;
    int TicksLeft = 0;
};
