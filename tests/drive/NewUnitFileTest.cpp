// The one file an upload puts on a unit: a name of its own, never another file's, and nothing
// left behind when it cannot be written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/FileError.h"
#include "drive/NewUnitFile.h"
#include "gpx/GpxTestSupport.h"
#include "transfer/UploadPlan.h"

namespace {

// Collects the bare names of the folder's direct entries; the set makes a comparison independent
// of the order in which the directory is walked.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

void OneWaypoint(TDownloadWriter& writer) { writer.WriteWaypoint(PlannedPoint("Gipfel", 47.5, 11.0)); }

TEST(NewUnitFile, NamedAfterTheFileInLettersDigitsDashesAndUnderscores) {
    struct TCase {
        const char* Given;
        const char* Base;
    } cases[] = {
        {"Tour", "Tour"},
        {"Harz 2024-03 (neu)", "Harz_2024-03_neu"},
        {"../../etc/passwd", "etc_passwd"},
        {"Tür", "T_r"},
        {"...", "Quillon"},
        {"", "Quillon"},
    };
    // A run of other characters becomes one underscore and is dropped at either end, so " (" in
    // the Harz name gives "_" and ")" gives nothing. The two UTF-8 bytes of "ü" also make one
    // underscore. When nothing is left, the base is "Quillon".
    for (const TCase& c : cases) EXPECT_EQ(UnitFileBase(c.Given), c.Base) << c.Given;
    EXPECT_EQ(UnitFileBase(std::string(200, 'a')).size(), MaxUnitFileBase);
}

// On the unit's file system "tour.gpx" and "Tour.gpx" may be one file.
TEST(NewUnitFile, ANameThatIsTakenInAnyCaseGetsTheNextNumber) {
    TTempDir folder;
    WriteFile(folder / "tour.gpx", "theirs");
    WriteFile(folder / "Tour_2.gpx", "theirs too");
    // "tour.gpx" blocks "Tour.gpx" and "Tour_2.gpx" blocks the first number tried, 2, so the
    // upload lands on 3.
    const std::string written = WriteNewGpxFile(folder / "", "Tour", OneWaypoint);
    EXPECT_EQ(written, folder / "Tour_3.gpx");
    EXPECT_EQ(ReadFile(folder / "tour.gpx"), "theirs");
    EXPECT_EQ(ReadFile(folder / "Tour_2.gpx"), "theirs too");
    const TGpxContent content = ReadGpxContent(written);
    ASSERT_EQ(content.Waypoints.size(), 1u);
    EXPECT_EQ(content.Waypoints[0].Name, "Gipfel");
    // Comparing the whole folder also shows that no helper file stays behind after a successful
    // write.
    EXPECT_EQ(Names(folder / ""), (std::set<std::string>{"tour.gpx", "Tour_2.gpx", "Tour_3.gpx"}));
}

TEST(NewUnitFile, AFailedWriteLeavesNoFileBehind) {
    TTempDir folder;
    EXPECT_THROW(WriteNewGpxFile(folder / "", "Tour",
                                 [](TDownloadWriter& writer) {
                                     OneWaypoint(writer);
                                     // The coordinates are out of range. The valid point before
                                     // them makes the write fail in the middle of the content.
                                     writer.WriteWaypoint(PlannedPoint("Nirgends", -999.0, -999.0));
                                 }),
                 TQuillonError);
    EXPECT_TRUE(Names(folder / "").empty());
}

TEST(NewUnitFile, AFolderThatIsNotThereIsNamed) {
    TTempDir folder;
    try {
        WriteNewGpxFile(folder / "missing", "Tour", OneWaypoint);
        ADD_FAILURE() << "written";
    } catch (const TFileError& error) {
        // The error names the full path of the file that was to be created, not just the folder.
        EXPECT_EQ(error.FileName, folder / "missing/Tour.gpx");
    }
}

}  // namespace
