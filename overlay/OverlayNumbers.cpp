#include "overlay/OverlayNumbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint64_t DecimalsScale = 100'000'000;  // eight decimals

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* WritePair(char* out, std::uint32_t value) {
    std::memcpy(out, DigitPairs + 2 * value, 2);
    return out + 2;
}

// Eight digits, leading zeros kept; two independent halves keep the divisions short.
char* WriteEightDigits(char* out, std::uint32_t value) {
    const std::uint32_t high = value / 10'000;
    const std::uint32_t low = value % 10'000;
    out = WritePair(out, high / 100);
    out = WritePair(out, high % 100);
    out = WritePair(out, low / 100);
    return WritePair(out, low % 100);
}

// Coordinates have at most three digits before the point; longer integers take the library.
char* WriteWholePart(char* out, std::uint64_t value) {
    if (value < 10) {
        *out++ = static_cast<char>('0' + value);
        return out;
    }
    if (value < 100) return WritePair(out, static_cast<std::uint32_t>(value));
    if (value < 1000) {
        *out++ = static_cast<char>('0' + value / 100);
        return WritePair(out, static_cast<std::uint32_t>(value % 100));
    }
    return std::to_chars(out, out + 20, value).ptr;
}

// |value| * 10^8 rounded to the nearest integer, ties to even, from the exact binary value as
// printf rounds it; empty when that does not fit 63 bits.
std::optional<std::uint64_t> ScaledMagnitude(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased >= 1023 + 36) return std::nullopt;  // 2^36 * 10^8 < 2^63; larger, infinite and NaN go the slow way
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int shift = 1075 - std::max(biased, 1);  // value = mantissa * 2^-shift, shift >= 17
    if (shift >= 128) return 0;                    // below 2^-75: rounds to zero
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * DecimalsScale;
    const unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 rest = scaled - (whole << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const bool up = rest > half || (rest == half && (whole & 1) != 0);
    return static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
}

// Digits with at most one point, as overlay files write coordinates: with up to 15 digits the
// integer and the power of ten are exact doubles, so one division rounds exactly as from_chars.
// Empty for anything else (more digits, an exponent), which takes the library.
std::optional<double> ParsePlainDecimal(std::string_view digits) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MaxDigits = 15;
    std::uint64_t mantissa = 0;
    int count = 0;
    int decimals = -1;
    for (const char c : digits) {
        if (IsDigit(c)) {
            if (++count > MaxDigits) return std::nullopt;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    return static_cast<double>(mantissa) / PowersOfTen[std::max(decimals, 0)];
}

}  // namespace

char* WriteCoordinate(char* out, double value) {
    const auto scaled = ScaledMagnitude(value);
    if (!scaled) return std::to_chars(out, out + MaxCoordinateText, value, std::chars_format::fixed, 8).ptr;
    if (std::signbit(value)) *out++ = '-';
    out = WriteWholePart(out, *scaled / DecimalsScale);
    *out++ = '.';
    return WriteEightDigits(out, static_cast<std::uint32_t>(*scaled % DecimalsScale));
}

std::string FormatCoordinate(double value) {
    char buffer[MaxCoordinateText];
    return std::string(buffer, WriteCoordinate(buffer, value));
}

std::optional<double> ParseDecimal(std::string_view text) {
    // from_chars reads the rest of the grammar; what it takes beyond it ("inf", "nan", a second
    // sign) never starts with a digit or the point, and text it leaves unread fails the number.
    const std::size_t afterSign = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
    if (afterSign >= text.size() || !(IsDigit(text[afterSign]) || text[afterSign] == '.')) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    const bool negative = text.front() == '-';
    if (const auto plain = ParsePlainDecimal(text.substr(negative ? 1 : 0))) return negative ? -*plain : *plain;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int32_t ParseProfileInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::invalid_argument) return 0;
    constexpr std::uint64_t Limit = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    if (result.ec == std::errc::result_out_of_range) magnitude = Limit;
    if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(std::min(magnitude, Limit)));
    return static_cast<std::int32_t>(std::min(magnitude, Limit - 1));
}
