#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1252, the code page of the receiver's text. Five bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for no character.
std::optional<char32_t> CodePage1252Char(unsigned char byte);
// The byte of a character; nothing when the code page lacks it.
std::optional<unsigned char> CodePage1252Byte(char32_t c);

// What the five bytes without a character become as text, and what comes back as them.
enum class TUnassigned1252 {
    // The code point of the same number, as Windows converts them: every byte survives a round
    // trip through the text.
    OwnCodePoint,
    // '?', and so does a zero byte: text for files that people read and edit.
    QuestionMark,
};

// Between the receiver's bytes and UTF-8. A character the code page lacks, or a byte that is
// not UTF-8, becomes '?'.
std::string Windows1252ToUtf8(std::string_view bytes, TUnassigned1252 unassigned);
std::string Utf8ToWindows1252(std::string_view utf8, TUnassigned1252 unassigned);

// Upper case in Windows-1252, letters with diacritics included, whatever the C locale.
std::string UpperCase1252(std::string_view text);
