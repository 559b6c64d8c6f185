// A unit that is a drive, behind the same session as a receiver on the serial line.
#include <gtest/gtest.h>

#include <filesystem>

#include "DriveTestSupport.h"
#include "gpx/GpxTestSupport.h"
#include "gpx/TransferFiles.h"
#include "session/DriveReceiver.h"
#include "session/TransferSession.h"

namespace {

// Runs a session against a folder that stands for a unit. Starting a transfer only prepares it;
// the work is done step by step in Work(), which the helpers call until it returns false. Result()
// is read after that.
class DriveReceiver : public ::testing::Test {
protected:
    // A download of everything into a GPX file, as the programs run it.
    TSessionResult Download(const std::string& volume, const std::function<void()>& betweenFiles = {},
                            std::int64_t heldPoints = TDriveReceiver::MaxHeldPoints) {
        // `heldPoints` limits how many route and track points are kept from the first reading;
        // what exceeds it is read from the files again.
        TDriveReceiver receiver(volume, Operation, heldPoints);
        TTransferSession session(receiver, Operation);
        session.StartDownload(Out, DownloadWriterFor(TTransferFileKind::Gpx), TRecordKinds::All());
        // The callback runs after a step that leaves more to do, so a test can change the unit in
        // the middle of a download.
        while (receiver.Work())
            if (betweenFiles) betweenFiles();
        EXPECT_FALSE(session.Running());
        return session.Result();
    }

    // Unlike Download this takes no callback, as no test here interferes with a running upload.
    TSessionResult Upload(const std::string& volume, const TUploadPlan& plan) {
        TDriveReceiver receiver(volume, Operation);
        TTransferSession session(receiver, Operation);
        session.StartUpload(plan);
        while (receiver.Work()) {}
        return session.Result();
    }

    // What the status shows of a download.
    struct TRecordedOperation : TOperation {
        // Texts are only ever appended, so after several downloads in one test the list holds
        // those of all of them.
        void SetText(const std::string& text) override { Texts.push_back(text); }
        std::vector<std::string> Texts;
    } Operation;
    TTempDir Dir;
    // Initialised from Dir, which must therefore stay declared above it.
    std::string Out = Dir / "out.gpx";
};

// Keeps order and repetitions, so comparing the result also shows a point that came twice or in
// the wrong place.
std::vector<std::string> Names(const std::vector<TGarminWaypoint>& points) {
    std::vector<std::string> names;
    for (const TGarminWaypoint& point : points) names.push_back(point.Name);
    return names;
}

// Waypoints of all files first, then routes, then tracks; the summit in three files comes once.
// Routes and tracks held from the first reading, or read again, come the same.
TEST_F(DriveReceiver, DownloadsEveryFileKindByKindAndTheSameWaypointOnce) {
    // The limits stand for everything held, at most three points held, and nothing held. The casts
    // give the list elements one common type, without which the loop would not compile.
    for (const std::int64_t held : {TDriveReceiver::MaxHeldPoints, std::int64_t{3}, std::int64_t{0}}) {
        // Adds the current limit to a failure message, which would otherwise not tell the three
        // passes apart.
        SCOPED_TRACE(held);
        const TSessionResult result = Download(FixtureUnit("handheld"), {}, held);
        EXPECT_TRUE(result.Whole()) << result.Message;
        EXPECT_TRUE(result.Saved);
        // The counts stand in the order waypoints, routes, tracks.
        EXPECT_EQ(result.Moved, (TMovedCounts{2, 1, 2}));
        const TGpxContent content = ReadGpxContent(Out);
        EXPECT_EQ(Names(content.Waypoints), (std::vector<std::string>{"Brocken Gipfel", "Parkplatz"}));
        ASSERT_EQ(content.Routes.size(), 1u);
        EXPECT_EQ(content.Routes[0].Name, "Torfhaus - Brocken");
        EXPECT_EQ(Names(content.Routes[0].Points),
                  (std::vector<std::string>{"Parkplatz", "Goetheweg", "Brocken Gipfel"}));
        ASSERT_EQ(content.Tracks.size(), 2u);
        EXPECT_EQ(content.Tracks[0].Name, "11-MAR-24");
        ASSERT_EQ(content.Tracks[1].Points.size(), 3u);
        // The break between two segments of a track has to survive the copy: the third point is
        // marked as the start of a new one.
        EXPECT_TRUE(content.Tracks[1].Points[2].NewSegment);
    }
    // The status gives the path relative to the unit, with the number of the file and the total.
    EXPECT_NE(std::find(Operation.Texts.begin(), Operation.Texts.end(), "file 2 of 4: Garmin/GPX/Current/Current.gpx"),
              Operation.Texts.end());
}

// A waypoint of the same name elsewhere is another one.
TEST_F(DriveReceiver, KeepsWaypointsOfOneNameAtTwoPlaces) {
    // Tests that change a unit work on a copy, so the fixture stays as it is for the others.
    TUnitCopy unit("handheld");
    WriteFile(unit / "Garmin/GPX/Other.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="50.0" lon="10.62"><name>Brocken Gipfel</name></wpt></gpx>)");
    // The two waypoints of the fixture and the new one make 3. The name alone would have merged it
    // with the summit already there.
    EXPECT_EQ(Download(unit.Root).Moved.Waypoints, 3);
}

TEST_F(DriveReceiver, LeavesOutAFileThatCannotBeReadWholeAndNamesIt) {
    TUnitCopy unit("handheld");
    std::string route = ReadFile(unit / "Garmin/GPX/Route_Brocken.gpx");
    // Removes the 6 characters of the closing tag, which leaves the file malformed. If the tag
    // were not found, replace() would throw and the test would fail instead of passing on an
    // intact file.
    route.replace(route.find("</rte>"), 6, "");
    WriteFile(unit / "Garmin/GPX/Route_Brocken.gpx", route);
    // The first waypoint is valid, the second has a latitude of 95, beyond the limit of 90. Both
    // are in one file, to show that its good part is not taken over either.
    WriteFile(unit / "Garmin/GPX/Bad.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="50.0" lon="10.0"><name>Half</name></wpt><wpt lat="95.0" lon="10.0"/></gpx>)");
    const TSessionResult result = Download(unit.Root);
    // Leaving files out does not stop the run, so it counts as completed, but not as whole.
    EXPECT_TRUE(result.Completed());
    EXPECT_FALSE(result.Whole());
    ASSERT_EQ(result.Skipped.size(), 2u);
    EXPECT_NE(result.Skipped[0].Reason.find("Garmin/GPX/Bad.gpx', line 2"), std::string::npos)
        << result.Skipped[0].Reason;
    EXPECT_NE(result.Skipped[1].Reason.find("Garmin/GPX/Route_Brocken.gpx"), std::string::npos);
    // The route is missing because its file was left out. "Half" is not counted, so the waypoints
    // stay at 2.
    EXPECT_EQ(result.Moved, (TMovedCounts{2, 0, 2}));
    EXPECT_EQ(Names(ReadGpxContent(Out).Waypoints), (std::vector<std::string>{"Brocken Gipfel", "Parkplatz"}));
}

// What arrived before is kept, with its closing part; the message names the unit.
TEST_F(DriveReceiver, AUnitPulledOutMidDownloadEndsTheRun) {
    TUnitCopy unit("handheld");
    int files = 0;
    const TSessionResult result = Download(unit.Root, [&] {
        // The folder disappears after the fourth step, when some of the data has been delivered
        // and more is due.
        if (++files == 4) std::filesystem::remove_all(unit / "Garmin");
    });
    EXPECT_EQ(result.Reason, TStopReason::PortLost);
    EXPECT_NE(result.Message.find("The unit at " + unit.Root + " is gone"), std::string::npos) << result.Message;
    EXPECT_TRUE(result.Saved);
    // One of the two waypoints had arrived. That the file can be parsed at all shows that it was
    // closed properly.
    EXPECT_EQ(Names(ReadGpxContent(Out).Waypoints), (std::vector<std::string>{"Brocken Gipfel"}));
}

TEST_F(DriveReceiver, AFolderThatIsNoUnitEndsTheRunAndKeepsTheTarget) {
    // The target exists beforehand, so the test can tell whether a failing start empties it.
    WriteFile(Out, "mine");
    // The temporary folder holds nothing but the target file, and so no description of a unit.
    const TSessionResult result = Download(Dir / "");
    EXPECT_EQ(result.Reason, TStopReason::Failed);
    EXPECT_NE(result.Message.find("holds no Garmin/GarminDevice.xml"), std::string::npos);
    EXPECT_EQ(ReadFile(Out), "mine");
}

// The file name is a parameter because it matters to the result: the upload derives the name of
// the new file on the unit from it.
TUploadPlan PlanOf(const std::string& name, const std::string& content, const TTempDir& dir) {
    WriteFile(dir / name, content);
    return PlanUploadOf(dir / name);
}

// One item of each kind, with names longer than the six characters of the serial receiver. The
// second route point has no name, so the plan has to supply one.
const char* PlannedGpx = R"(<gpx xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="51.8" lon="10.62"><name>Brocken Gipfel mit Aussicht</name></wpt>
<rte><name>Aufstieg vom Parkplatz Torfhaus</name>
<rtept lat="51.75" lon="10.6"><name>Parkplatz Torfhaus</name></rtept><rtept lat="51.8" lon="10.62"/></rte>
<trk><name>Gestern</name><trkseg><trkpt lat="51.7" lon="10.5"/><trkpt lat="51.71" lon="10.51"/></trkseg></trk>
</gpx>)";

// Only the one new file changes on the unit; its names are the file's own, however long.
TEST_F(DriveReceiver, UploadsOneNewFileIntoTheFirstFolderTheUnitReads) {
    // This unit spells its folder GARMIN in capitals; the new file must go there and not into a
    // second folder spelled differently.
    TUnitCopy unit("upper");
    const TSessionResult result = Upload(unit.Root, PlanOf("Harz Tour.gpx", PlannedGpx, Dir));
    EXPECT_TRUE(result.Whole()) << result.Message;
    EXPECT_EQ(result.Moved, (TMovedCounts{1, 1, 1}));
    // The blank in "Harz Tour.gpx" becomes an underscore in the name on the unit.
    EXPECT_EQ(result.WrittenFile, unit / "GARMIN/GPX/Harz_Tour.gpx");
    const TGpxContent content = ReadGpxContent(unit / "GARMIN/GPX/Harz_Tour.gpx");
    EXPECT_EQ(Names(content.Waypoints), (std::vector<std::string>{"Brocken Gipfel mit Aussicht"}));
    ASSERT_EQ(content.Routes.size(), 1u);
    EXPECT_EQ(content.Routes[0].Name, "Aufstieg vom Parkplatz Torfhaus");
    // The point without a name is the second of its route and gets the number 1, counted from 0.
    EXPECT_EQ(Names(content.Routes[0].Points), (std::vector<std::string>{"Parkplatz Torfhaus", "RP0001"}));
    ASSERT_EQ(content.Tracks.size(), 1u);
    EXPECT_EQ(content.Tracks[0].Points.size(), 2u);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(unit.Root))
        files.push_back(entry.path().lexically_relative(unit.Root));
    // A directory is listed in no particular order. Sorting goes by byte, so "GPX" comes before
    // "GarminDevice.xml", because capital P is lower than small a.
    std::sort(files.begin(), files.end());
    // The complete listing also shows that no temporary file stays behind.
    EXPECT_EQ(files, (std::vector<std::string>{"GARMIN", "GARMIN/GPX", "GARMIN/GPX/Harz_Tour.gpx",
                                               "GARMIN/GPX/Tour.gpx", "GARMIN/GarminDevice.xml"}));
}

// Overlay files name their symbols and route points by number, as on the serial line.
TEST_F(DriveReceiver, AnUploadComesBackByADownload) {
    TUnitCopy unit("handheld");
    const TUploadPlan plan = PlanOf("Tour.ovl", R"([Symbol 1]
Typ=6
Group=1
XKoord=10.6
YKoord=51.75
[Symbol 2]
Typ=3
Group=1
Punkte=2
XKoord0=10.6
YKoord0=51.75
XKoord1=10.62
YKoord1=51.8
[Overlay]
Symbols=2
)",
                                    Dir);
    ASSERT_TRUE(Upload(unit.Root, plan).Whole());
    EXPECT_TRUE(std::filesystem::exists(unit / "Garmin/GPX/Tour.gpx"));
    // Takes away the fixture's own GPX files, so that whatever the download finds can only come
    // from the upload.
    std::filesystem::remove_all(unit / "Garmin/GPX/Archive");
    std::filesystem::remove_all(unit / "Garmin/GPX/Current");
    std::filesystem::remove(unit / "Garmin/GPX/Route_Brocken.gpx");
    std::filesystem::remove(unit / "Garmin/GPX/Waypoints_12-MAR-24.gpx");
    ASSERT_TRUE(Download(unit.Root).Whole());
    const TGpxContent content = ReadGpxContent(Out);
    ASSERT_EQ(content.Waypoints.size(), 1u);
    // Names are compared with those in the plan and not with fixed texts, so the test holds
    // whatever numbering the plan uses.
    EXPECT_EQ(content.Waypoints[0].Name, plan.Waypoints[0].Name);
    EXPECT_NEAR(content.Waypoints[0].Latitude, 51.75, NineDecimals);
    ASSERT_EQ(content.Routes.size(), 1u);
    ASSERT_EQ(content.Routes[0].Points.size(), 2u);
    // Index 1 is the second point of the route, the one at 10.62.
    EXPECT_EQ(content.Routes[0].Points[1].Name, PlannedPointName(plan.Routes[0], 1));
    EXPECT_NEAR(content.Routes[0].Points[1].Longitude, 10.62, NineDecimals);
}

TEST_F(DriveReceiver, AnUploadToAUnitThatReadsNoFolderWritesNothing) {
    TUnitCopy unit("handheld");
    std::string description = ReadFile(unit / "Garmin/GarminDevice.xml");
    // Turns the first declared direction from reading into writing, so the unit no longer names a
    // folder it takes GPX files from, although the folder itself still exists.
    description.replace(description.find("InputToUnit"), 11, "OutputFromUnit");
    WriteFile(unit / "Garmin/GarminDevice.xml", description);
    const TSessionResult result = Upload(unit.Root, PlanOf("Tour.gpx", PlannedGpx, Dir));
    EXPECT_EQ(result.Reason, TStopReason::Failed);
    EXPECT_NE(result.Message.find("declares no folder of GPX files it reads"), std::string::npos) << result.Message;
    // The existing folder must not be used as a fallback.
    EXPECT_FALSE(std::filesystem::exists(unit / "Garmin/GPX/Tour.gpx"));
}

}  // namespace
