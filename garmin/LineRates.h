#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// Every Garmin serial receiver starts at this rate and returns to it when a faster one fails.
inline constexpr std::int32_t BaseLineRate = 9600;
// The faster rates the hosts offer to ask for.
inline constexpr std::array<std::int32_t, 4> FasterLineRates{19200, 38400, 57600, 115200};

constexpr bool IsFasterLineRate(std::int64_t baud) {
    return std::find(FasterLineRates.begin(), FasterLineRates.end(), baud) != FasterLineRates.end();
}
