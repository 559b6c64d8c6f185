/*
 * Converts text between Windows-1252 and UTF-8 one character at a time, with a code point as the
 * step between. Bytes outside 0x80..0x9F equal their code points, and the High table settles the
 * others in both directions. The single-character functions return nothing where the code page has
 * a gap; the string functions turn that into '?' or, with OwnCodePoint, keep the number itself.
 */
#include "garmin/records/CodePage1252.h"

#include <array>

namespace {

// 0x80..0x9F, where the code page differs from Latin-1; 0 where it has no character.
constexpr std::array<char32_t, 32> High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsHigh(char32_t c) { return c >= 0x80 && c < 0xA0; }

bool IsUnassigned(char32_t c) { return IsHigh(c) && High[c - 0x80] == 0; }

// Three bytes are enough for what the code page yields, 0x2122 being its largest code point.
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from the front of the text; nothing taken is an invalid sequence's lead.
char32_t NextCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A stray continuation byte or a sequence cut off by the end of the text. Only one byte is
    // dropped here and below, so decoding resumes at the very next one: E2 82 41 gives two invalid
    // marks and then 'A'.
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return c;
}

unsigned char UpperCaseByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe ligature
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return c;
    }
}

}  // namespace

std::optional<char32_t> CodePage1252Char(unsigned char byte) {
    if (!IsHigh(byte)) return byte;
    if (High[byte - 0x80] == 0) return std::nullopt;
    return High[byte - 0x80];
}

std::optional<unsigned char> CodePage1252Byte(char32_t c) {
    // Code points 0x80..0x9F are not the characters of those bytes, so they go on to the table and
    // are not found there.
    if (c <= 0xFF && !IsHigh(c)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] != 0 && High[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string Windows1252ToUtf8(std::string_view bytes, TUnassigned1252 unassigned) {
    const bool own = unassigned == TUnassigned1252::OwnCodePoint;
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t decoded = CodePage1252Char(byte).value_or(own ? byte : U'?');
        // Only a zero byte decodes to 0, since the table's gaps were replaced in the line before.
        AppendUtf8(out, decoded == 0 && !own ? U'?' : decoded);
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, TUnassigned1252 unassigned) {
    const bool own = unassigned == TUnassigned1252::OwnCodePoint;
    std::string out;
    // Enough for the whole result: each byte written uses up at least one byte of input.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const char32_t c = NextCodePoint(utf8);
        // The mark 0xFFFD for invalid input is not in the code page, so it ends as '?' in either
        // mode.
        out += static_cast<char>(own && IsUnassigned(c) ? c : CodePage1252Byte(c).value_or('?'));
    }
    return out;
}

// The text must already be Windows-1252: in UTF-8, the lead byte E2 of a euro sign would turn into
// C2 and break the character.
std::string UpperCase1252(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(UpperCaseByte(static_cast<unsigned char>(c)));
    return result;
}
