// quillon-cli with a unit that is a drive: a folder as the port, and tmpfs drives mounted as a
// unit's are (as root, as CI runs); GPSBabel reads the same GPX files.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>

#include "CliTestSupport.h"
#include "GpxFile.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Falls back to the working directory when QUILLON_SOURCE_DIR is unset, so the tests then have to
// run from the source root. The folder is the checked-in fixture itself: a test that writes to a
// unit works on a copy.
std::string FixtureUnit(const std::string& name) {
    const char* source = std::getenv("QUILLON_SOURCE_DIR");
    // The null check has to come first, as building a std::string from a null pointer is
    // undefined.
    return std::string(source ? source : ".") + "/tests/drive/units/" + name;
}

// Copies what the fixture folder holds, not the folder itself, so `to` becomes the root of the
// drive. Creating it first also makes missing parent folders.
void CopyUnit(const std::string& name, const std::string& to) {
    fs::create_directories(to);
    fs::copy(FixtureUnit(name), to, fs::copy_options::recursive);
}

// A tmpfs at a folder of the test's own, for as long as the object lives.
class TMountedDrive {
public:
    // A failed mount does not throw: the errno text is kept in Failure, so that the test can skip
    // with the reason.
    TMountedDrive(const std::string& path, const std::string& options) : Path(path) {
        fs::create_directories(path);
        if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0)
            Mounted = true;
        else
            Failure = std::strerror(errno);
    }
    ~TMountedDrive() {
        // MNT_DETACH takes the mount out of the tree even while something still has it open. The
        // tests declare the drive after the workspace, so it is unmounted before the workspace is
        // destroyed.
        if (Mounted) ::umount2(Path.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    TMountedDrive(const TMountedDrive&) = delete;
    TMountedDrive& operator=(const TMountedDrive&) = delete;

    // Remounts the tmpfs in place, so the files on it stay. Nothing here turns it writable again,
    // so whatever has to be written goes first.
    bool ReadOnly() { return ::mount("tmpfs", Path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

    std::string Path;
    bool Mounted = false;
    std::string Failure;
};

// A macro, because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper. It expands to two statements, so it cannot be the body of an if without
// braces.
#define SKIP_UNLESS_MOUNTED(drive)                                                                          \
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root (CI runs the tests as root): skipped"; \
    if (!(drive).Mounted) GTEST_SKIP() << "no tmpfs could be mounted here: " << (drive).Failure

// Paths are relative to the root and sorted, as directory iteration has no fixed order. Only names
// of regular files are listed: a changed content or an empty folder left behind does not show.
std::vector<std::string> FilesBelow(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::path(entry.path()).lexically_relative(root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// Merges all inputs into one GPX file and returns its text. The check is an EXPECT because ASSERT
// cannot be used in a function that returns a value, so a failed run still goes on to read `out`.
std::string Babel(TCliWorkspace& w, const std::vector<std::string>& inputs, const std::string& out) {
    std::vector<std::string> argv{GpsBabelProgram(), "-i", "gpx"};
    for (const std::string& input : inputs) argv.insert(argv.end(), {"-f", input});
    // GPSBabel works through its arguments in order, so the output has to follow all the inputs.
    argv.insert(argv.end(), {"-o", "gpx", "-F", out});
    EXPECT_EQ(RunProgram(argv, w.Path("babel.log"), 60s), 0) << ReadFile(w.Path("babel.log.err"));
    return ReadFile(out);
}

using TPlace = std::tuple<std::string, double, double>;

// Reduces points to name and position, in their order. The coordinates are later compared exactly,
// so both files must parse to the same doubles.
std::vector<TPlace> Places(const std::vector<TGpxPoint>& points) {
    std::vector<TPlace> places;
    for (const TGpxPoint& point : points) places.emplace_back(point.Name, point.Latitude, point.Longitude);
    return places;
}

// Counts over all segments, so a different split into segments does not matter.
std::size_t TrackPoints(const TGpxFile& gpx) {
    std::size_t points = 0;
    for (const TGpxTrack& track : gpx.Tracks)
        for (const auto& segment : track.Segments) points += segment.size();
    return points;
}

// Record for record what GPSBabel reads from all of the unit's GPX files, with the same
// waypoint of several files once.
TEST(CliDrive, DownloadsWhatGpsBabelReadsFromAllTheUnitsFiles) {
    ASSERT_FALSE(GpsBabelProgram().empty()) << "gpsbabel not found; scripts/setup.sh installs it";
    TCliWorkspace w;
    // The fixture can be used without a copy, since the download's target lies in the workspace.
    const TCliRun run = w.Cli({"download", "--port", FixtureUnit("handheld"), w.Path("unit.gpx")});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Err.find("Saved 2 waypoints, 1 route and 2 tracks to"), std::string::npos) << run.Err;
    const std::string gpx = FixtureUnit("handheld/Garmin/GPX/");
    // The inputs are in sorted path order. It matters, because the waypoints are compared in
    // sequence below.
    const TGpxFile babel = ParseGpx(Babel(w,
                                          {gpx + "Archive/OLD.GPX", gpx + "Current/Current.gpx",
                                           gpx + "Route_Brocken.gpx", gpx + "Waypoints_12-MAR-24.gpx"},
                                          w.Path("babel.gpx")));
    const TGpxFile ours = ParseGpx(ReadFile(w.Path("unit.gpx")));
    // Keeps the first of equal places and the order of the rest: A, B, A becomes A, B. A std::set
    // would lose that order. A waypoint with the same name at another position stays.
    std::vector<TPlace> once;
    for (const TPlace& place : Places(babel.Waypoints))
        if (std::find(once.begin(), once.end(), place) == once.end()) once.push_back(place);
    EXPECT_EQ(Places(ours.Waypoints), once);
    // Ends the test on a mismatch, before Routes[0] is read on both sides.
    ASSERT_EQ(ours.Routes.size(), babel.Routes.size());
    EXPECT_EQ(Places(ours.Routes[0].Points), Places(babel.Routes[0].Points));
    ASSERT_EQ(ours.Tracks.size(), babel.Tracks.size());
    EXPECT_EQ(TrackPoints(ours), TrackPoints(babel));
}

TEST(CliDrive, AFileThatCannotBeReadIsNamedAndLeftOut) {
    TCliWorkspace w;
    CopyUnit("handheld", w.Path("unit"));
    // Cut off in the middle of an attribute, so it is not well-formed XML.
    WriteFile(w.Path("unit/Garmin/GPX/Broken.gpx"), "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=");
    const TCliRun run = w.Cli({"download", "--port", w.Path("unit"), w.Path("unit.ovl")});
    // The status is 1 although a file is saved, so a script can tell an incomplete download. The
    // counts below equal those of the intact unit: the broken file costs no record of the others.
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_NE(run.Err.find("Left out a file: Error in '" + w.Path("unit/Garmin/GPX/Broken.gpx") + "'"),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("Saved 2 waypoints, 1 route and 2 tracks"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("quillon-cli: 1 file could not be read and was left out"), std::string::npos) << run.Err;
}

TEST(CliDrive, APortThatIsNoUsableUnitSaysWhyAndKeepsTheTarget) {
    // A null Unit stands for an empty folder.
    const struct TCase {
        const char* Unit;
        const char* Message;
    } cases[] = {
        {nullptr, "holds no Garmin/GarminDevice.xml: mount the unit's drive first"},
        {"nopath", "no folder of GPX files is declared"},
    };
    for (const TCase& c : cases) {
        // A new workspace for each case, so no unit of the case before is left in the folder.
        TCliWorkspace w;
        if (c.Unit) CopyUnit(c.Unit, w.Path("unit"));
        // Makes the empty folder of the null case; after CopyUnit it changes nothing.
        fs::create_directories(w.Path("unit"));
        // The target exists beforehand, and its content shows below that a failed download did not
        // touch it.
        WriteFile(w.Path("mine.gpx"), "mine");
        const TCliRun run = w.Cli({"download", "--port", w.Path("unit"), w.Path("mine.gpx")});
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(ReadFile(w.Path("mine.gpx")), "mine");
    }
}

// The names hold spaces, and the second route point has no name though it shares its position with
// the waypoint. It is read back as RP0001, not as the waypoint.
const char* PlannedGpx = R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="test">
<wpt lat="51.8" lon="10.62"><name>Brocken Gipfel mit Aussicht</name></wpt>
<rte><name>Aufstieg</name><rtept lat="51.75" lon="10.6"><name>Parkplatz Torfhaus</name></rtept>
<rtept lat="51.8" lon="10.62"/></rte>
<trk><name>Gestern</name><trkseg><trkpt lat="51.7" lon="10.5"/><trkpt lat="51.71" lon="10.51"/></trkseg></trk>
</gpx>)";

// The unit gets one new file and nothing else changes; GPSBabel reads it with every record.
TEST(CliDrive, AnUploadWritesOneNewFileThatGpsBabelReads) {
    ASSERT_FALSE(GpsBabelProgram().empty()) << "gpsbabel not found; scripts/setup.sh installs it";
    TCliWorkspace w;
    CopyUnit("upper", w.Path("unit"));
    WriteFile(w.Path("Harz Tour.gpx"), PlannedGpx);
    const std::vector<std::string> before = FilesBelow(w.Path("unit"));
    const TCliRun run = w.Cli({"upload", "--port", w.Path("unit"), w.Path("Harz Tour.gpx")});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // The name comes from the uploaded file, with the space turned into an underscore, and the
    // folder keeps the unit's own upper-case spelling.
    const std::string written = w.Path("unit/GARMIN/GPX/Harz_Tour.gpx");
    EXPECT_NE(run.Err.find("Wrote " + written + "; the unit shows it once it is unplugged"), std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Err.find("left out"), std::string::npos) << run.Err;
    // The expected list is the old one plus the new file, sorted again because FilesBelow sorts.
    std::vector<std::string> after = before;
    after.push_back("GARMIN/GPX/Harz_Tour.gpx");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(FilesBelow(w.Path("unit")), after);
    const TGpxFile babel = ParseGpx(Babel(w, {written}, w.Path("babel.gpx")));
    EXPECT_EQ(Places(babel.Waypoints), (std::vector<TPlace>{{"Brocken Gipfel mit Aussicht", 51.8, 10.62}}));
    ASSERT_EQ(babel.Routes.size(), 1u);
    EXPECT_EQ(babel.Routes[0].Name, "Aufstieg");
    EXPECT_EQ(Places(babel.Routes[0].Points),
              (std::vector<TPlace>{{"Parkplatz Torfhaus", 51.75, 10.6}, {"RP0001", 51.8, 10.62}}));
    EXPECT_EQ(TrackPoints(babel), 2u);

    // The same upload again must not overwrite: the second file gets the suffix _2, and the first
    // still holds its one waypoint.
    const TCliRun again = w.Cli({"upload", "--port", w.Path("unit"), w.Path("Harz Tour.gpx")});
    EXPECT_EQ(again.ExitStatus, 0) << again.Err;
    EXPECT_TRUE(fs::exists(w.Path("unit/GARMIN/GPX/Harz_Tour_2.gpx")));
    EXPECT_EQ(ParseGpx(ReadFile(written)).Waypoints.size(), 1u);
}

TEST(CliDrive, PortsListsTheMountedUnitsByMountPointAndModel) {
    TCliWorkspace w;
    TMountedDrive unit(w.Path("handheld"), "size=1m");
    SKIP_UNLESS_MOUNTED(unit);
    // Mounted only after the check of the first drive, so a test that cannot mount stops early.
    TMountedDrive unusable(w.Path("nopath"), "size=1m");
    SKIP_UNLESS_MOUNTED(unusable);
    // Copied after mounting, as a mount hides what the folder held before.
    fs::copy(FixtureUnit("handheld"), unit.Path, fs::copy_options::recursive);
    fs::copy(FixtureUnit("nopath"), unusable.Path, fs::copy_options::recursive);
    const TCliRun run = w.CliWithSettings("", {"ports"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Out.find("Units that are drives (mount point, model):\n"), std::string::npos) << run.Out;
    // The leading line break ties the mount point to the start of a line. The other drive is
    // mounted too, but declares no GPX folder and so must not be listed.
    EXPECT_NE(run.Out.find("\n" + unit.Path + "  Handheld 30\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find(unusable.Path), std::string::npos) << run.Out;
}

// Said in so many words, with nothing left on the drive.
TEST(CliDrive, AFullOrReadOnlyUnitIsSaidSoAndKeepsNoFile) {
    TCliWorkspace w;
    // Large enough for the fixture, but too small for the track below.
    TMountedDrive drive(w.Path("drive"), "size=32k");
    SKIP_UNLESS_MOUNTED(drive);
    fs::copy(FixtureUnit("upper"), drive.Path, fs::copy_options::recursive);
    const std::vector<std::string> before = FilesBelow(drive.Path);
    std::string track = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>";
    // A point takes 30 to 33 characters, so 2000 of them make about 64 KB, twice the drive's 32k.
    // The latitudes stay between 51 and 52.
    for (int i = 0; i < 2000; ++i) track += "<trkpt lat=\"51." + std::to_string(i) + "\" lon=\"10.5\"/>";
    WriteFile(w.Path("big.gpx"), track + "</trkseg></trk></gpx>");
    const TCliRun full = w.Cli({"upload", "--port", drive.Path, w.Path("big.gpx")});
    EXPECT_EQ(full.ExitStatus, 1);
    EXPECT_NE(full.Err.find("the unit's drive is full"), std::string::npos) << full.Err;
    // The file begun before the space ran out must be gone again, which also gives the next upload
    // the same starting state.
    EXPECT_EQ(FilesBelow(drive.Path), before);

    // Comes last because the fixture and the first upload need a writable drive.
    ASSERT_TRUE(drive.ReadOnly());
    const TCliRun readOnly = w.Cli({"upload", "--port", drive.Path, w.Path("big.gpx")});
    EXPECT_EQ(readOnly.ExitStatus, 1);
    EXPECT_NE(readOnly.Err.find("the unit's drive is read-only"), std::string::npos) << readOnly.Err;
    EXPECT_EQ(FilesBelow(drive.Path), before);
}

}  // namespace
