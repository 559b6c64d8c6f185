#include <gtest/gtest.h>

#include <vector>

#include "garmin/records/CodePage1252.h"

namespace {

TEST(CodePage1252, EveryCharacterRoundTripsAndFiveBytesHaveNone) {
    std::vector<int> withoutCharacter;
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<char32_t> c = CodePage1252Char(static_cast<unsigned char>(byte));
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

}  // namespace
