#include "overlay/OverlayNumbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

std::size_t SkipSign(std::string_view text, std::size_t i) {
    return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

// from_chars also takes "inf", "nan" and hex digits after a prefix; the file's syntax is narrower.
bool IsDecimalSyntax(std::string_view text) {
    std::size_t i = SkipSign(text, 0);
    const std::size_t intStart = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        i = SkipDigits(text, i);
        digits += i - fracStart;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t expStart = i = SkipSign(text, i + 1);
        i = SkipDigits(text, i);
        if (i == expStart) return false;
    }
    return i == text.size();
}

}  // namespace

std::string FormatCoordinate(double value) {
    // Room for the widest double in fixed notation: 309 digits, sign, point and 8 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
    return std::string(buffer, result.ptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (!IsDecimalSyntax(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int32_t ParseProfileInteger(std::string_view text) {
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    const bool negative = !text.empty() && text.front() == '-';
    std::int64_t value = 0;
    for (std::size_t i = SkipSign(text, 0); i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), limit);
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, limit - 1));
}
