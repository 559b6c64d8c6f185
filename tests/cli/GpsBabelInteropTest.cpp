// Overlay files shared with GPSBabel's ggv_ovl format: ours read by it, its read by us.
#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "GpxFile.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"

namespace {

// A semicircle is 8.4e-8 degrees, and the file holds eight decimals.
constexpr double SamePosition = 1e-7;

class CliGpsBabel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(GpsBabelProgram().empty() || GpsBabelProgram().find("NOTFOUND") != std::string::npos)
            << "gpsbabel not found; scripts/setup.sh installs it";
    }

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
    const TSimDataSet data = ParseDataSet(BuiltinDataSetJson());

    ExpectSamePoints(gpx.Waypoints, data.Waypoints);
    std::vector<std::vector<TGarminWaypoint>> lines;
    for (const TSimRoute& route : data.Routes) lines.push_back(route.Points);
    for (const TSimTrack& track : data.Tracks) {
        lines.emplace_back();
        for (const TGarminTrackPoint& p : track.Points) {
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
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_NE(text.find("[MapLage]"), std::string::npos);
    EXPECT_NE(text.find("Typ=7"), std::string::npos);
    EXPECT_NE(text.find("Typ=6"), std::string::npos);

    const TCliRun run = W.Cli({"upload", "--dry-run", ovl});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, ReadFile(GoldenPath("gpsbabel.plan"))) << text;
}

}  // namespace
