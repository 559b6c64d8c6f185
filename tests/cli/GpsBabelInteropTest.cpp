// Overlay files shared with GPSBabel's ggv_ovl format: ours read by it, its read by us.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "GpxFile.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/DateTimeText.h"

namespace {

// A semicircle is 8.4e-8 degrees, and the file holds eight decimals.
constexpr double SamePosition = 1e-7;

// Googletest builds a new fixture object for each test, so each has its own workspace and log.
class CliGpsBabel : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. CMake's find_program yields a
        // value ending in NOTFOUND when it finds nothing, so a check for an empty path alone would
        // miss that.
        ASSERT_FALSE(GpsBabelProgram().empty() || GpsBabelProgram().find("NOTFOUND") != std::string::npos)
            << "gpsbabel not found; scripts/setup.sh installs it";
    }

    // Returns the exit status instead of checking it, so that the caller can ASSERT on it and
    // print Log. Each call replaces the log and the output of the one before.
    int Babel(const std::vector<std::string>& args) {
        std::vector<std::string> argv{GpsBabelProgram()};
        argv.insert(argv.end(), args.begin(), args.end());
        const int status = RunProgram(argv, W.Path("babel.out"), std::chrono::seconds(60));
        Log = ReadFile(W.Path("babel.out.err"));
        return status;
    }

    TCliWorkspace W;
    std::string Log;
};

// The points of a track, its segments one after the other.
std::vector<TGpxPoint> TrackPoints(const TGpxTrack& track) {
    std::vector<TGpxPoint> points;
    for (const std::vector<TGpxPoint>& segment : track.Segments)
        points.insert(points.end(), segment.begin(), segment.end());
    return points;
}

// Compares positions only, in order. The ASSERT keeps the indexes in range, but it leaves just
// this function: the calling test goes on.
void ExpectSamePoints(const std::vector<TGpxPoint>& got, const std::vector<TGarminWaypoint>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].Latitude, want[i].Latitude, SamePosition) << "point " << i;
        EXPECT_NEAR(got[i].Longitude, want[i].Longitude, SamePosition) << "point " << i;
    }
}

// GPSBabel takes point symbols as waypoints and polylines as tracks.
TEST_F(CliGpsBabel, ReadsTheFileOfADownloadWithTheSamePositions) {
    ASSERT_TRUE(W.StartSim(ProtocolArrayReceiver)) << W.SimLog();
    const TCliRun run = W.Cli({"download", "--port", W.Link(), W.Path("out.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_EQ(Babel({"-i", "ggv_ovl", "-f", W.Path("out.ovl"), "-o", "gpx", "-F", W.Path("out.gpx")}), 0) << Log;
    const TGpxFile gpx = ParseGpx(ReadFile(W.Path("out.gpx")));
    // The expected values come straight from the built-in data set, not from anything the CLI
    // wrote.
    const TSimDataSet data = ParseDataSet(BuiltinDataSetJson());

    ExpectSamePoints(gpx.Waypoints, data.Waypoints);
    // Routes and tracks both come back from the overlay as tracks, so the expected lines are the
    // routes first and then the tracks, in the order of the file.
    std::vector<std::vector<TGarminWaypoint>> lines;
    for (const TSimRoute& route : data.Routes) lines.push_back(route.Points);
    for (const TSimTrack& track : data.Tracks) {
        // One line for each track, whatever its segments: TrackPoints joins the segments on the
        // other side in the same way.
        lines.emplace_back();
        for (const TGarminTrackPoint& p : track.Points) {
            // Turned into a waypoint so that ExpectSamePoints serves both kinds. Only the position
            // is filled in, as nothing else is compared.
            TGarminWaypoint point;
            point.Latitude = p.Latitude;
            point.Longitude = p.Longitude;
            lines.back().push_back(point);
        }
    }
    ASSERT_EQ(gpx.Tracks.size(), lines.size()) << ReadFile(W.Path("out.gpx"));
    for (std::size_t i = 0; i < lines.size(); ++i) ExpectSamePoints(TrackPoints(gpx.Tracks[i]), lines[i]);
}

// GPSBabel writes LF line ends, no blank lines, its own extra section, and Typ 7 for the
// label of a route beside the Typ 6 waypoints: the plan holds the positions it wrote.
TEST_F(CliGpsBabel, FileItWroteIsPlannedWithItsPositions) {
    const std::string ovl = W.Path("babel.ovl");
    ASSERT_EQ(Babel({"-i", "gpx", "-f", GoldenPath("gpsbabel-in.gpx"), "-o", "ggv_ovl", "-F", ovl}), 0) << Log;
    const std::string text = ReadFile(ovl);
    // These checks pin the traits that make the file a useful input. Should GPSBabel write it
    // differently, they fail here and not as a puzzling difference in the plan.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_NE(text.find("[MapLage]"), std::string::npos);
    EXPECT_NE(text.find("Typ=7"), std::string::npos);
    EXPECT_NE(text.find("Typ=6"), std::string::npos);

    const TCliRun run = W.Cli({"upload", "--dry-run", ovl});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // The whole plan is compared as text, so a change in its layout needs a new golden file too.
    EXPECT_EQ(run.Out, ReadFile(GoldenPath("gpsbabel.plan"))) << text;
}

// A GPX file as GPSBabel writes it uploads with its names, its track after the routes.
TEST_F(CliGpsBabel, GpxItWroteUploadsWithItsNames) {
    const std::string gpx = W.Path("babel.gpx");
    ASSERT_EQ(Babel({"-i", "gpx", "-f", GoldenPath("gpsbabel-in.gpx"), "-o", "gpx", "-F", gpx}), 0) << Log;
    // The dry run needs neither port nor simulator, so the plan is checked before anything is
    // sent.
    const TCliRun dry = W.Cli({"upload", "--dry-run", gpx});
    ASSERT_EQ(dry.ExitStatus, 0) << dry.Err;
    // The first word of the plan, up to the first space, is the name of the first waypoint.
    EXPECT_EQ(dry.Out.substr(0, dry.Out.find(' ')), "HOME");
    // Route R1 with its count of 2 points, followed directly by the line of its first point A.
    EXPECT_NE(dry.Out.find("\nR1 2\nA "), std::string::npos) << dry.Out;

    ASSERT_TRUE(W.StartSim(ProtocolArrayReceiver)) << W.SimLog();
    const TCliRun run = W.Cli({"upload", "--port", W.Link(), gpx});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The record is read only after the simulator has ended with status 0.
    ASSERT_EQ(W.StopSim(), 0) << W.SimLog();
    const nlohmann::json record = nlohmann::json::parse(ReadFile(W.RecordPath()));
    EXPECT_EQ(record["waypoints"][1]["name"], "SOUTH");
    EXPECT_EQ(record["routes"][0]["name"], "R1");
    EXPECT_EQ(record["routes"][0]["points"][1]["name"], "B");
    EXPECT_EQ(record["tracks"].size(), 1u);
}

// A semicircle rounds a position by up to 4.2e-8 degrees; the file holds nine decimals.
void ExpectSamePoint(const TGpxPoint& got, const TGarminWaypoint& want, bool altitude, bool time) {
    SCOPED_TRACE(want.Name);
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_NEAR(got.Latitude, want.Latitude, SamePosition);
    EXPECT_NEAR(got.Longitude, want.Longitude, SamePosition);
    if (altitude && want.Altitude != MissingAltitude) {
        // Has to be an ASSERT, as the next line dereferences the optional.
        ASSERT_TRUE(got.Elevation.has_value());
        EXPECT_NEAR(*got.Elevation, want.Altitude, 0.01);
    } else {
        EXPECT_FALSE(got.Elevation.has_value());
    }
    // The conditional binds more loosely than &&, so the text is empty when the protocol has no
    // time or when the time is 0.0, which counts as not set.
    EXPECT_EQ(got.Time, time && want.Time != 0.0 ? FormatIsoDateTime(want.Time) : "");
}

// One receiver and what survives its protocol. Name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct TGpxDownloadCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    bool WaypointAltitudes;  // D108 holds them, D103 not
    bool WaypointTimes;      // D103 holds a time field, D108 not
    bool TrackNames;         // D310 track headers; A300 sends points only
};

// Adds only the parameter interface. TestWithParam would bring in a second ::testing::Test base
// beside the one of CliGpsBabel.
class CliGpsBabelGpxDownload : public CliGpsBabel, public ::testing::WithParamInterface<TGpxDownloadCase> {};

// What GPSBabel reads from the GPX of a download is the receiver's data set.
TEST_P(CliGpsBabelGpxDownload, GpsBabelReadsTheReceiversDataSet) {
    const TGpxDownloadCase& c = GetParam();
    ASSERT_TRUE(W.StartSim(c.SimArgs)) << W.SimLog();
    const TCliRun run = W.Cli({"download", "--port", W.Link(), W.Path("out.gpx")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_EQ(Babel({"-i", "gpx", "-f", W.Path("out.gpx"), "-o", "gpx", "-F", W.Path("babel.gpx")}), 0) << Log;
    const TGpxFile gpx = ParseGpx(ReadFile(W.Path("babel.gpx")));
    const TSimDataSet data = ParseDataSet(BuiltinDataSetJson());

    ASSERT_EQ(gpx.Waypoints.size(), data.Waypoints.size());
    for (std::size_t i = 0; i < gpx.Waypoints.size(); ++i)
        ExpectSamePoint(gpx.Waypoints[i], data.Waypoints[i], c.WaypointAltitudes, c.WaypointTimes);
    ASSERT_EQ(gpx.Routes.size(), data.Routes.size());
    for (std::size_t i = 0; i < gpx.Routes.size(); ++i) {
        const TSimRoute& want = data.Routes[i];
        EXPECT_EQ(gpx.Routes[i].Name, want.Name);
        ASSERT_EQ(gpx.Routes[i].Points.size(), want.Points.size());
        for (std::size_t k = 0; k < want.Points.size(); ++k)
            ExpectSamePoint(gpx.Routes[i].Points[k], want.Points[k], c.WaypointAltitudes, c.WaypointTimes);
    }
    std::vector<TGarminTrackPoint> wantPoints;
    std::vector<std::size_t> wantSegments;
    for (const TSimTrack& track : data.Tracks)
        for (const TGarminTrackPoint& p : track.Points) {
            // A track's first point opens a segment even without the flag, so the counter raised
            // next always exists. Four points with only the third flagged give 2 and 2. The
            // address test works because p is a reference into Points; with a copy it would never
            // match.
            if (&p == &track.Points.front() || p.NewSegment) wantSegments.push_back(0);
            ++wantSegments.back();
            wantPoints.push_back(p);
        }
    std::vector<TGpxPoint> gotPoints;
    std::vector<std::size_t> gotSegments;
    // Segments are collected across all tracks, because without track headers the division into
    // tracks is not certain to match the data set. Sizes and points still have to.
    for (const TGpxTrack& track : gpx.Tracks)
        for (const std::vector<TGpxPoint>& segment : track.Segments) {
            gotSegments.push_back(segment.size());
            gotPoints.insert(gotPoints.end(), segment.begin(), segment.end());
        }
    EXPECT_EQ(gotSegments, wantSegments);
    // Fatal, since the loop below indexes both lists; a mismatch in the segment sizes alone still
    // lets the points be compared.
    ASSERT_EQ(gotPoints.size(), wantPoints.size());
    for (std::size_t i = 0; i < gotPoints.size(); ++i) {
        EXPECT_NEAR(gotPoints[i].Latitude, wantPoints[i].Latitude, SamePosition) << i;
        EXPECT_NEAR(gotPoints[i].Longitude, wantPoints[i].Longitude, SamePosition) << i;
        EXPECT_EQ(gotPoints[i].Time, FormatIsoDateTime(wantPoints[i].Time)) << i;
    }
    // Without headers there are no names to compare, and the number of tracks is left unchecked.
    if (c.TrackNames) {
        ASSERT_EQ(gpx.Tracks.size(), data.Tracks.size());
        for (std::size_t i = 0; i < gpx.Tracks.size(); ++i) EXPECT_EQ(gpx.Tracks[i].Name, data.Tracks[i].Name);
    }
}

// An empty SimArgs starts the simulator with its defaults. The lambda names each test after its
// case instead of a running number.
INSTANTIATE_TEST_SUITE_P(Receivers, CliGpsBabelGpxDownload,
                         ::testing::Values(TGpxDownloadCase{"Product73", {}, false, true, false},
                                           TGpxDownloadCase{"ProtocolArray", ProtocolArrayReceiver, true, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
