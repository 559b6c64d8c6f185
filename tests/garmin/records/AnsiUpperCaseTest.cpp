/*
 * Checks AnsiUpperCase against a table of Windows-1252 strings and their expected upper-case
 * forms, covering ASCII, accented letters, bytes that must stay as they are, and a zero byte
 * inside the text, which must not end the string.
 */
#include <gtest/gtest.h>

#include "garmin/records/AnsiUpperCase.h"

namespace {

TEST(AnsiUpperCase, Windows1252Letters) {
    struct Case {
        const char* legend;
        std::string in, out;
    };
    const Case cases[] = {
        {"ASCII letters only", "az`{@[09 AZ", "AZ`{@[09 AZ"},
        {"a grave to thorn", "\xE0\xE9\xF6\xFE", "\xC0\xC9\xD6\xDE"},
        {"division sign stays", "\xF7", "\xF7"},
        {"s caron, oe, z caron, y diaeresis", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"no upper case in the code page", "\xDF\xB5\xAA\xBA", "\xDF\xB5\xAA\xBA"},
        {"upper case unchanged", "\xC0\xDE\x8A\x9F", "\xC0\xDE\x8A\x9F"},
        {"zero bytes kept", std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(AnsiUpperCase(c.in), c.out) << c.legend;
}

}  // namespace
