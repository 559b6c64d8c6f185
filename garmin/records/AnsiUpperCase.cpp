/*
 * Replaces each byte by its Windows-1252 capital independently of its neighbours, so the length
 * stays the same and bytes without a capital pass through.
 */
#include "garmin/records/AnsiUpperCase.h"

namespace {

unsigned char UpperCaseByte(unsigned char c) {
    // 0xF7 is the division sign, amid the letters.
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

std::string AnsiUpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(UpperCaseByte(static_cast<unsigned char>(c)));
    return result;
}
