/*
 * Converts text between UTF-8 and Windows-1252 one character at a time, through the code page's
 * lookup for each direction. NextCodePoint takes at least one byte off a text that is not empty,
 * valid or not, so the loop in Utf8ToWindows1252 ends.
 */
#include "sim/Windows1252.h"

#include <cstdint>

#include "garmin/records/CodePage1252.h"

namespace {

char ToByte(char32_t c) { return static_cast<char>(CodePage1252Byte(c).value_or('?')); }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough for what the code page holds: its byte 0x80 is U+20AC, which
        // becomes E2 82 AC.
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
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    // The mask drops the length bits of the lead: 0x1F is kept for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            // The bytes after the lead are read afresh, so E2 41 gives '?' and then 'A'.
            text.remove_prefix(1);
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return c;
}

}  // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) out += ToByte(NextCodePoint(utf8));
    return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    for (char byte : text) {
        const char32_t c = CodePage1252Char(static_cast<unsigned char>(byte)).value_or(U'?');
        // A zero byte would put a NUL into the text, so it is replaced too.
        AppendUtf8(out, c == 0 ? U'?' : c);
    }
    return out;
}
