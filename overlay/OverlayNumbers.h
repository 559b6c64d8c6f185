#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as overlay files hold them: always "." as the decimal separator, whatever the
// process locale says, and nothing here touches the locale.

// Room that WriteCoordinate needs: the widest double in fixed notation has 309 digits, sign,
// point and 8 decimals.
inline constexpr std::size_t MaxCoordinateText = 320;

// "%.8f": fixed point, eight decimals, a minus sign when negative, rounded as printf rounds.
// Writes at most MaxCoordinateText characters at `out` and returns the end.
char* WriteCoordinate(char* out, double value);
std::string FormatCoordinate(double value);

// An optional sign, digits with an optional point ("5." and ".5" count), an optional
// exponent; anything else (blanks, "8,5", "inf") is no number.
std::optional<double> ParseDecimal(std::string_view text);

// The leading integer of the text like atoi: optional sign, then decimal digits; text without
// leading digits gives 0. Values beyond the 32-bit range stay at its ends.
std::int32_t ParseProfileInteger(std::string_view text);
