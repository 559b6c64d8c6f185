#include "garmin/records/CodePage1252.h"

#include <array>

namespace {

// 0x80..0x9F, where the code page differs from Latin-1; 0 where it has no character.
constexpr std::array<char32_t, 32> High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsHigh(char32_t c) { return c >= 0x80 && c < 0xA0; }

}  // namespace

std::optional<char32_t> CodePage1252Char(unsigned char byte) {
    if (!IsHigh(byte)) return byte;
    if (High[byte - 0x80] == 0) return std::nullopt;
    return High[byte - 0x80];
}

std::optional<unsigned char> CodePage1252Byte(char32_t c) {
    if (c <= 0xFF && !IsHigh(c)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] != 0 && High[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}
