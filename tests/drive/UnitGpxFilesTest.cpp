// Which files of a unit a download reads: every GPX file under its GPX folders, once, in an order
// that does not change between runs, and nothing outside the drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "DriveTestSupport.h"
#include "drive/UnitGpxFiles.h"

namespace {

std::vector<std::string> Shown(const std::string& volume) {
    std::vector<std::string> shown;
    for (const TUnitFile& file : UnitGpxFiles(volume, ReadUnitDescription(volume))) {
        EXPECT_EQ(file.Path, volume + "/" + file.Shown);
        shown.push_back(file.Shown);
    }
    return shown;
}

// Current and Archive lie below Garmin/GPX and are declared too: each file comes once.
TEST(UnitGpxFiles, EveryGpxFileOnceByLocationThenPath) {
    EXPECT_EQ(Shown(FixtureUnit("handheld")),
              (std::vector<std::string>{"Garmin/GPX/Archive/OLD.GPX", "Garmin/GPX/Current/Current.gpx",
                                        "Garmin/GPX/Route_Brocken.gpx", "Garmin/GPX/Waypoints_12-MAR-24.gpx"}));
    EXPECT_EQ(Shown(FixtureUnit("upper")), (std::vector<std::string>{"GARMIN/GPX/Tour.gpx"}));
}

TEST(UnitGpxFiles, ALocationThatIsNotThereHoldsNothing) {
    TUnitCopy unit("handheld");
    std::filesystem::remove_all(unit / "Garmin/GPX");
    EXPECT_TRUE(Shown(unit.Root).empty());
}

// A link back up the tree would never end, and one to a folder or file outside the drive would
// read what is not the unit's.
TEST(UnitGpxFiles, FollowsNoLinkInALoopOrOutOfTheDrive) {
    TUnitCopy unit("handheld");
    const std::string outside = unit.Dir / "outside";
    std::filesystem::create_directory(outside);
    WriteFile(outside + "/secret.gpx", ReadFile(unit / "Garmin/GPX/Route_Brocken.gpx"));
    std::filesystem::create_directory_symlink(unit / "Garmin/GPX", unit / "Garmin/GPX/Current/loop");
    std::filesystem::create_directory_symlink(outside, unit / "Garmin/GPX/away");
    std::filesystem::create_symlink(outside + "/secret.gpx", unit / "Garmin/GPX/Secret.gpx");
    EXPECT_EQ(Shown(unit.Root),
              (std::vector<std::string>{"Garmin/GPX/Archive/OLD.GPX", "Garmin/GPX/Current/Current.gpx",
                                        "Garmin/GPX/Route_Brocken.gpx", "Garmin/GPX/Waypoints_12-MAR-24.gpx"}));
}

}  // namespace
