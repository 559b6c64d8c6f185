#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>

// Byte strings for expected record contents, spelt out independently of the encoders.
namespace RecordTest {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

inline std::string Le16(std::uint16_t v) { return Bytes({v & 0xFF, v >> 8}); }

inline std::string Le32(std::uint32_t v) {
    return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
                  static_cast<int>(v >> 24)});
}

inline std::string Float(float f) { return Le32(std::bit_cast<std::uint32_t>(f)); }

inline std::string Repeat(int value, std::size_t count) { return std::string(count, static_cast<char>(value)); }

inline std::string Spaces(std::size_t count) { return Repeat(' ', count); }

// 1.0e25, the formats' mark of a missing value.
inline const std::string Missing = Bytes({0x51, 0x59, 0x04, 0x69});

}  // namespace RecordTest
