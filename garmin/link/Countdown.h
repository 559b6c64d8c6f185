#pragma once

#include <algorithm>
#include <cstdint>

// The host calls the engine's TimerTick at least this often, with the milliseconds since its
// last call.
inline constexpr std::int32_t TickMilliseconds = 50;

// A wait counted down by the host's ticks. A tick may come at any moment after the start, so a
// wait lasts between its time less one tick and its time.
class TCountdown {
public:
    void Start(std::int32_t milliseconds) { Left = std::max(milliseconds, 1); }
    void Stop() { Left = 0; }
    bool Running() const { return Left > 0; }
    // True once: when the time that passed ends the wait.
    bool Elapse(std::int32_t milliseconds) {
        if (Left <= 0) return false;
        Left -= milliseconds;
        return Left <= 0;
    }

private:
    std::int32_t Left = 0;
};
