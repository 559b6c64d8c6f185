/*
 * Checks the conversions between Windows-1252 bytes, Unicode characters and UTF-8, and
 * upper-casing within the code page. Single characters come back as optionals, empty where there
 * is no counterpart. The string conversions always give text and fill such gaps as their
 * TUnassigned1252 argument says.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garmin/records/CodePage1252.h"

namespace {

TEST(CodePage1252, EveryCharacterRoundTripsAndFiveBytesHaveNone) {
    std::vector<int> withoutCharacter;
    // An int counter, because an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<char32_t> c = CodePage1252Char(static_cast<unsigned char>(byte));
        // Getting the same byte back also proves that no two bytes share a character.
        if (c)
            EXPECT_EQ(CodePage1252Byte(*c), byte) << "byte " << byte;
        else
            withoutCharacter.push_back(byte);
    }
    EXPECT_EQ(withoutCharacter, (std::vector<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

TEST(CodePage1252, CharactersBesideLatin1) {
    EXPECT_EQ(CodePage1252Char(0x80), U'\u20AC');
    EXPECT_EQ(CodePage1252Char(0x9F), U'\u0178');
    EXPECT_EQ(CodePage1252Char(0xE4), U'\u00E4');
    EXPECT_EQ(CodePage1252Byte(U'\u0161'), 0x9A);
    // The C1 controls that Latin-1 has there, and characters outside the code page.
    for (const char32_t missing : {U'\u0080', U'\u0081', U'\u009F', U'\u0100', U'\u4E2D'})
        EXPECT_FALSE(CodePage1252Byte(missing)) << std::hex << unsigned(missing);
}

TEST(CodePage1252, Utf8BothWays) {
    struct TCase {
        const char* Legend;
        std::string Bytes, Utf8;
        TUnassigned1252 Unassigned;
    };
    const TUnassigned1252 own = TUnassigned1252::OwnCodePoint, question = TUnassigned1252::QuestionMark;
    const TCase cases[] = {
        {"ASCII and Latin-1",
         "Stra\xDF"
         "e \xE9",
         "Straße é", own},
        {"beside Latin-1, up to three UTF-8 bytes", "\x80\x8A\x99\x9F", "€Š™Ÿ", question},
        {"no character: its own code point", "\x81\x9D", "\u0081\u009D", own},
        {"no character: a question mark", "?\x9F", "?Ÿ", question},
        {"a zero byte kept", std::string("a\0b", 3), std::string("a\0b", 3), own},
    };
    // Each row is run in both directions, so it may hold only text that converts without loss;
    // lossy input belongs below.
    for (const TCase& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.Bytes, c.Unassigned), c.Utf8) << c.Legend;
        EXPECT_EQ(Utf8ToWindows1252(c.Utf8, c.Unassigned), c.Bytes) << c.Legend;
    }
    // One way only: what the code page or UTF-8 lacks.
    EXPECT_EQ(Windows1252ToUtf8(std::string("\x81\0", 2), question), "??");
    EXPECT_EQ(Utf8ToWindows1252("\u0081", question), "?");
    // One mark for each character, not for each byte: the two Japanese characters take six bytes
    // and give two marks. OwnCodePoint does not help them, as their code points do not fit a byte.
    EXPECT_EQ(Utf8ToWindows1252("日本 \u0100 \U0001F600", own), "?? ? ?");
    // Malformed UTF-8 gives one mark for each stray byte, and reading resumes right after it: the
    // spaces survive, and the valid pair after 0x80 still becomes 0xE4.
    EXPECT_EQ(Utf8ToWindows1252("\xC3 \xE2\x82 \xFF \x80\xC3\xA4", own), "? ?? ? ?\xE4");
}

TEST(UpperCase1252, Windows1252Letters) {
    struct TCase {
        const char* Legend;
        std::string In, Out;
    };
    // No single offset fits: 0xE0 moves down by 0x20, 0x9A by 0x10 and 0xFF by 0x60, while 0xF7
    // lies among the letters but is none and would turn into 0xD7.
    const TCase cases[] = {
        {"ASCII letters only", "az`{@[09 AZ", "AZ`{@[09 AZ"},
        {"a grave to thorn", "\xE0\xE9\xF6\xFE", "\xC0\xC9\xD6\xDE"},
        {"division sign stays", "\xF7", "\xF7"},
        {"s caron, oe, z caron, y diaeresis", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"no upper case in the code page", "\xDF\xB5\xAA\xBA", "\xDF\xB5\xAA\xBA"},
        {"upper case unchanged", "\xC0\xDE\x8A\x9F", "\xC0\xDE\x8A\x9F"},
        {"zero bytes kept", std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const TCase& c : cases) EXPECT_EQ(UpperCase1252(c.In), c.Out) << c.Legend;
}

}  // namespace
