// The unit's own description: which folders hold its GPX files, and what keeps a folder from
// being taken for a unit.
#include <gtest/gtest.h>

#include <filesystem>

#include "DriveTestSupport.h"
#include "base/FileError.h"
#include "drive/UnitDescription.h"

namespace {

using enum TTransferDirection;

// DeviceFile is relative to the unit's root; Locations stand in the order in which the description
// declares them.
struct TCase {
    const char* Unit;
    const char* DeviceFile;
    const char* Model;
    std::vector<TGpxLocation> Locations;
};

const TCase Units[] = {
    {"handheld",
     "Garmin/GarminDevice.xml",
     "Handheld 30",
     {{"Garmin/GPX", InputToUnit}, {"Garmin/GPX/Current", OutputFromUnit}, {"Garmin/GPX/Archive", OutputFromUnit}}},
    // The data type's name after its files, an extension in lower case, the folder in upper case.
    {"upper", "GARMIN/GarminDevice.xml", "Upper 62", {{"Garmin/GPX", InputOutput}}},
};

TEST(UnitDescription, ReadsTheModelAndTheGpxFoldersInTheirOrder) {
    for (const TCase& c : Units) {
        SCOPED_TRACE(c.Unit);
        const TUnitDescription unit = ReadUnitDescription(FixtureUnit(c.Unit));
        EXPECT_EQ(unit.Model, c.Model);
        // The path has the spelling found on the drive: for "upper" it contains "GARMIN", while
        // the location below keeps "Garmin/GPX" as the description writes it.
        EXPECT_EQ(unit.DeviceFile, FixtureUnit(c.Unit) + "/" + c.DeviceFile);
        EXPECT_EQ(unit.GpxLocations, c.Locations);
    }
    const TUnitDescription handheld = ReadUnitDescription(FixtureUnit("handheld"));
    EXPECT_EQ(handheld.PartNumber, "006-B0000-00");
    EXPECT_EQ(handheld.SoftwareVersion, "420");
    EXPECT_EQ(handheld.Id, "3000000001");
}

const std::string Head = R"(<?xml version="1.0"?><Device xmlns="http://www.garmin.com/xmlschemas/GarminDevice/v2">)";

// A complete description with a single GPX folder, so that the path is the only thing that can be
// refused. The path goes in without XML escaping and must not contain "&" or "<".
std::string WithPath(const std::string& path) {
    return Head + "<MassStorageMode><DataType><Name>GPSData</Name><File><Location><Path>" + path +
           "</Path><FileExtension>GPX</FileExtension></Location><TransferDirection>InputOutput</TransferDirection>"
           "</File></DataType></MassStorageMode></Device>";
}

// Message is a fragment that must occur somewhere in the error text, not the whole of it; Legend
// only labels the case in the test's output.
struct TBadCase {
    const char* Legend;
    std::string Content;
    const char* Message;
};

// Each is refused with a message naming the description.
TEST(UnitDescription, RefusesWhatIsNoUsableDescription) {
    // The huge case puts MaxDeviceFileBytes blanks after Head, so it exceeds the limit by the
    // length of the markup while staying well-formed.
    const TBadCase cases[] = {
        {"no path", ReadFile(FixtureUnit("nopath/Garmin/GarminDevice.xml")), "no folder of GPX files is declared"},
        {"malformed", Head + "<Model><Description>x</Model>", "', line 1: "},
        {"another root", R"(<?xml version="1.0"?><gpx xmlns="http://www.topografix.com/GPX/1/1"/>)",
         "not a Garmin device description: the first element is <gpx>"},
        {"another namespace", R"(<Device xmlns="http://example.org/v1"/>)", "not a Garmin device description"},
        {"climbs out", WithPath("Garmin/../../etc"), "\"Garmin/../../etc\" leads out of the unit's drive"},
        {"absolute", WithPath("/etc"), "\"/etc\" leads out"},
        {"drive letter", WithPath("C:\\Garmin\\GPX"), "leads out"},
        {"huge", Head + std::string(MaxDeviceFileBytes, ' ') + "</Device>", "too large"},
    };
    for (const TBadCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        // Each case gets a fresh volume, so no description from an earlier case can be found.
        TTempDir volume;
        std::filesystem::create_directory(volume / "Garmin");
        const std::string file = volume / "Garmin/GarminDevice.xml";
        WriteFile(file, c.Content);
        try {
            ReadUnitDescription(volume / "");
            // Without this a description that is accepted would pass the case silently, as the
            // checks stand in the handler.
            ADD_FAILURE() << "accepted";
        } catch (const TFileError& error) {
            EXPECT_NE(error.FileName.find("Garmin/GarminDevice.xml"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(UnitDescription, AFolderWithoutADescriptionSaysToMountTheUnit) {
    TTempDir volume;
    // A missing description is an ordinary answer for FindDeviceFile, given as an empty string;
    // for ReadUnitDescription it is an error.
    EXPECT_EQ(FindDeviceFile(volume / ""), "");
    try {
        ReadUnitDescription(volume / "");
        ADD_FAILURE() << "accepted";
    } catch (const TQuillonError& error) {
        EXPECT_NE(std::string(error.what()).find("holds no Garmin/GarminDevice.xml: mount"), std::string::npos);
    }
}

// A description that is a link to a file elsewhere is not the unit's.
TEST(UnitDescription, ReadsNoDescriptionOutsideTheDrive) {
    TTempDir dir;
    std::filesystem::create_directories(dir / "unit/Garmin");
    // The link's target is a valid description that reads without error in its own unit. Its place
    // beside "unit", not below it, is thus what makes the read fail.
    std::filesystem::copy(FixtureUnit("handheld/Garmin/GarminDevice.xml"), dir / "elsewhere.xml");
    std::filesystem::create_symlink(dir / "elsewhere.xml", dir / "unit/Garmin/GarminDevice.xml");
    EXPECT_THROW(ReadUnitDescription(dir / "unit"), TFileError);
}

}  // namespace
