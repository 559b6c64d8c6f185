#pragma once

#include <optional>

// Windows-1252, the code page of the receiver's text. Five bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for no character.
std::optional<char32_t> CodePage1252Char(unsigned char byte);
// The byte of a character; nothing when the code page lacks it.
std::optional<unsigned char> CodePage1252Byte(char32_t c);
