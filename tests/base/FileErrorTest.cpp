/*
 * Checks the wording of TFileError: the full sentence what() gives for several actions, and the
 * text Message() builds from a caller's pattern.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FileError.h"

namespace {

// The name '100%2%.ovl' holds a placeholder itself, which must stay as it is when the reason is
// filled in.
TEST(FileError, MessageNamesTheFileAndTheReason) {
    const struct {
        TFileError Error;
        std::string Message;
    } cases[] = {
        {{TFileAction::Create, "/proc/a b.OVL", "No such file or directory"},
         "Cannot create '/proc/a b.OVL': No such file or directory"},
        {{TFileAction::TooLarge, "/dev/zero", "256 MB"}, "'/dev/zero' is too large (more than 256 MB)"},
        {{TFileAction::Parse, "x.ovl", "Range check error"}, "Error in 'x.ovl': Range check error"},
        {{TFileAction::Parse, "x.gpx", "<wpt> without lat", 4}, "Error in 'x.gpx', line 4: <wpt> without lat"},
        {{TFileAction::Write, "100%2%.ovl", "No space left on device"},
         "Cannot write '100%2%.ovl': No space left on device"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Error.what(), c.Message);
}

TEST(FileError, AHostWordsItFromItsParts) {
    const TFileError error(TFileAction::Parse, "tour.gpx", "kaputt", 7);
    // %1 is the file, %2 the reason and %3 the line, in whatever order the pattern has them.
    EXPECT_EQ(error.Message("%1 (%3): %2"), "tour.gpx (7): kaputt");
    EXPECT_EQ(error.Message("100 %"), "100 %");
}

}  // namespace
