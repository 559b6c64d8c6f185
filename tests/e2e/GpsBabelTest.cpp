// GPSBabel, an independent Garmin serial client, against garmin-sim: downloads compared with
// the data set, uploads compared with what the simulator recorded.
#include <algorithm>
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "E2eEnvironment.h"
#include "GpxFile.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/DateTimeText.h"
#include "tests/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// One way to start the simulator: Name becomes part of the test's name and Args are added to its
// command line.
struct TReceiver {
    const char* Name;
    std::vector<std::string> Args;
    bool Array;  // announces A201 routes and A301 tracks with altitudes
};

// The tests run once per entry. The first adds no options, the second passes a protocol list, and
// Array must agree with that list because it decides whether altitudes, track names and route
// links are checked.
const TReceiver Receivers[] = {
    {"Product73", {}, false},
    {"ProtocolArray", {"--protocols", "P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"}, true},
};

// Strips blanks at both ends, no other white space. In "  AB " the first letter is at 2 and the
// last at 3, so two characters are kept. A text of blanks alone is caught first, as it has no such
// positions.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The data set's tracks cut into segments, as a host sees them.
std::vector<std::vector<TGarminTrackPoint>> Segments(const TSimDataSet& data) {
    std::vector<std::vector<TGarminTrackPoint>> segments;
    for (const TSimTrack& t : data.Tracks)
        for (std::size_t i = 0; i < t.Points.size(); ++i) {
            // The first point opens a segment even when it is not marked, so segments never join
            // across tracks and back() has an element. Five points with a mark on the fourth give
            // segments of three and two; a track without points gives none.
            if (i == 0 || t.Points[i].NewSegment) segments.emplace_back();
            segments.back().push_back(t.Points[i]);
        }
    return segments;
}

class GpsBabel : public ::testing::TestWithParam<TReceiver> {
protected:
    void SetUp() override {
        // A missing GPSBabel fails the test instead of skipping it. The path is empty when the
        // variable is unset, and CMake's find_program leaves a value ending in NOTFOUND when it
        // finds nothing.
        ASSERT_FALSE(GpsBabelPath().empty() || GpsBabelPath().find("NOTFOUND") != std::string::npos)
            << "gpsbabel not found; scripts/setup.sh installs it";
    }

    void StartSim(std::vector<std::string> extra = {}) {
        // The verbose messages go to stderr and so into sim.log, which explains failures and is
        // searched by the test of the rate change.
        std::vector<std::string> argv{GarminSimPath(), "--link", Link, "--record", Dir / "record.json", "--verbose"};
        argv.insert(argv.end(), GetParam().Args.begin(), GetParam().Args.end());
        argv.insert(argv.end(), extra.begin(), extra.end());
        Sim.emplace(argv, Dir / "sim.log");
        ASSERT_EQ(Sim->ReadLine(20s), Link) << ReadFile(Dir / "sim.log");
    }

    int Babel(std::vector<std::string> args) {
        args.insert(args.begin(), GpsBabelPath());
        const int code = RunProgram(args, Dir / "babel.out", 120s);
        // RunProgram puts stderr beside the output file under this name. Log holds only the latest
        // run.
        Log = ReadFile(Dir / "babel.out.err");
        return code;
    }

    // "-r" for routes, "-t" for tracks, nothing for waypoints.
    TGpxFile Download(const std::string& kind) {
        std::vector<std::string> args{"-i", "garmin", "-f", Link, "-o", "gpx", "-F", Dir / "out.gpx"};
        // Babel later puts the program in front, so the command reads "gpsbabel -r -i garmin" and
        // so on.
        if (!kind.empty()) args.insert(args.begin(), kind);
        EXPECT_EQ(Babel(args), 0) << Log << ReadFile(Dir / "sim.log");
        return ParseGpx(ReadFile(Dir / "out.gpx"));
    }

    json Upload(const std::string& kind, const TSimDataSet& data, const std::string& format = "garmin") {
        // The stream is a temporary that closes here, so GPSBabel finds the whole file.
        std::ofstream(Dir / "in.gpx") << DataSetGpx(data);
        std::vector<std::string> args{"-i", "gpx", "-f", Dir / "in.gpx", "-o", format, "-F", Link};
        if (!kind.empty()) args.insert(args.begin(), kind);
        EXPECT_EQ(Babel(args), 0) << Log << ReadFile(Dir / "sim.log");
        // Ending the simulator makes it write its record. Nothing can be transferred after an
        // upload until StartSim is called again.
        EXPECT_EQ(Sim->Terminate(20s), 0);
        return json::parse(ReadFile(Dir / "record.json"));
    }

    // Declared before Link, which is built from it, and before Sim, so that the process is stopped
    // while the folder's owner still exists.
    TTempDir Dir;
    const std::string Link = Dir / "gps";
    std::optional<TChildProcess> Sim;
    std::string Log;
    // What downloads are compared with and uploads are made from. It matches the simulator's data
    // only while that is started without a data file of its own.
    const TSimDataSet Data = ParseDataSet(BuiltinDataSetJson());
};

TEST_P(GpsBabel, DownloadsWaypoints) {
    StartSim();
    const TGpxFile gpx = Download("");
    // Stops the test on a difference, since the loop uses one index for both lists. The order has
    // to agree as well.
    ASSERT_EQ(gpx.Waypoints.size(), Data.Waypoints.size());
    for (std::size_t i = 0; i < gpx.Waypoints.size(); ++i) {
        const TGpxPoint& got = gpx.Waypoints[i];
        const TGarminWaypoint& want = Data.Waypoints[i];
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_NEAR(got.Latitude, want.Latitude, 1e-6);
        EXPECT_NEAR(got.Longitude, want.Longitude, 1e-6);
        if (!want.Comment.empty()) {
            EXPECT_EQ(got.Comment, want.Comment);
        }
        // Altitudes are compared only for the receiver with the protocol list, and only where the
        // data set has one.
        if (GetParam().Array && want.Altitude != MissingAltitude) {
            ASSERT_TRUE(got.Elevation);
            EXPECT_NEAR(*got.Elevation, want.Altitude, 1e-3);
        }
    }
}

TEST_P(GpsBabel, DownloadsRoutes) {
    StartSim();
    const TGpxFile gpx = Download("-r");
    ASSERT_EQ(gpx.Routes.size(), Data.Routes.size());
    for (std::size_t r = 0; r < gpx.Routes.size(); ++r) {
        // Only the downloaded name is trimmed, to drop padding, so a name in the data set must not
        // itself begin or end with a blank.
        EXPECT_EQ(Trimmed(gpx.Routes[r].Name), Data.Routes[r].Name);
        ASSERT_EQ(gpx.Routes[r].Points.size(), Data.Routes[r].Points.size());
        for (std::size_t i = 0; i < gpx.Routes[r].Points.size(); ++i) {
            EXPECT_EQ(Trimmed(gpx.Routes[r].Points[i].Name), Data.Routes[r].Points[i].Name);
            EXPECT_NEAR(gpx.Routes[r].Points[i].Latitude, Data.Routes[r].Points[i].Latitude, 1e-6);
            EXPECT_NEAR(gpx.Routes[r].Points[i].Longitude, Data.Routes[r].Points[i].Longitude, 1e-6);
        }
    }
}

TEST_P(GpsBabel, DownloadsTracksWithTimesAndSegments) {
    StartSim();
    const TGpxFile gpx = Download("-t");
    std::vector<std::vector<TGpxPoint>> got;
    // Segments are lined up across all tracks, because how they are grouped into tracks is checked
    // only for the receiver with the protocol list, further down.
    for (const TGpxTrack& t : gpx.Tracks) got.insert(got.end(), t.Segments.begin(), t.Segments.end());
    const auto want = Segments(Data);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t s = 0; s < got.size(); ++s) {
        ASSERT_EQ(got[s].size(), want[s].size()) << "segment " << s;
        for (std::size_t i = 0; i < got[s].size(); ++i) {
            EXPECT_NEAR(got[s][i].Latitude, want[s][i].Latitude, 1e-6);
            EXPECT_NEAR(got[s][i].Longitude, want[s][i].Longitude, 1e-6);
            // Times are compared as text, so the format has to match as well as the moment.
            EXPECT_EQ(got[s][i].Time, FormatIsoDateTime(want[s][i].Time));
            if (GetParam().Array) {
                ASSERT_TRUE(got[s][i].Elevation);
                EXPECT_NEAR(*got[s][i].Elevation, want[s][i].Altitude, 1e-3);
            }
        }
    }
    if (GetParam().Array) {
        ASSERT_EQ(gpx.Tracks.size(), 2u);
        EXPECT_EQ(gpx.Tracks[0].Name, "MORGEN");
        EXPECT_EQ(gpx.Tracks[1].Name, "ABEND");
    }
}

TEST_P(GpsBabel, UploadsWaypoints) {
    StartSim();
    // The data goes through GPX, GPSBabel and the link before it is recorded, so a difference may
    // arise at any of these steps.
    const json record = Upload("", Data);
    const json& got = record["waypoints"];
    ASSERT_EQ(got.size(), Data.Waypoints.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]["name"], Data.Waypoints[i].Name);
        EXPECT_NEAR(got[i]["lat"].get<double>(), Data.Waypoints[i].Latitude, 1e-6);
        EXPECT_NEAR(got[i]["lon"].get<double>(), Data.Waypoints[i].Longitude, 1e-6);
    }
    // A single announced count, equal to the number of waypoints, shows that everything came in
    // one transfer.
    EXPECT_EQ(record["record_counts"], json::array({Data.Waypoints.size()}));
    EXPECT_EQ(record["completions"], json::array({7}));
    EXPECT_EQ(record["errors"], json::array());
}

TEST_P(GpsBabel, UploadsRoutes) {
    StartSim();
    const json record = Upload("-r", Data);
    const json& routes = record["routes"];
    ASSERT_EQ(routes.size(), Data.Routes.size());
    for (std::size_t r = 0; r < routes.size(); ++r) {
        // Under A200 GPSBabel sends a nameless point between two points of the route.
        std::vector<json> named;
        // Leaving out the nameless points lets both receivers be compared with the same list of
        // route points.
        for (const json& p : routes[r]["points"])
            if (p["name"] != "") named.push_back(p);
        const std::vector<TGarminWaypoint>& want = Data.Routes[r].Points;
        ASSERT_EQ(named.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(named[i]["name"], want[i].Name);
            EXPECT_NEAR(named[i]["lat"].get<double>(), want[i].Latitude, 1e-6);
            EXPECT_NEAR(named[i]["lon"].get<double>(), want[i].Longitude, 1e-6);
        }
        if (GetParam().Array) {
            EXPECT_EQ(routes[r]["name"], Data.Routes[r].Name);
            // One link joins each pair of neighbours, so three points have two links.
            EXPECT_EQ(routes[r]["links"], want.size() - 1);
        }
    }
    EXPECT_EQ(record["completions"], json::array({7}));
    EXPECT_EQ(record["errors"], json::array());
}

// GPSBabel's own rate change on the simulator, the real-peer check of its: asked for after the
// identification, proven by pings at the new rate, and undone at the end.
TEST_P(GpsBabel, TransfersAtTheRateItAskedForAndLeavesTheReceiverAtNineThousandSixHundred) {
    StartSim();
    // Both kinds are asked for in one run, so waypoints and track points travel in the same
    // session at the new rate.
    ASSERT_EQ(Babel({"-w", "-t", "-i", "garmin,baud=115200", "-f", Link, "-o", "gpx", "-F", Dir / "out.gpx"}), 0)
        << Log << ReadFile(Dir / "sim.log");
    const TGpxFile gpx = ParseGpx(ReadFile(Dir / "out.gpx"));
    EXPECT_EQ(gpx.Waypoints.size(), Data.Waypoints.size());
    std::size_t got = 0, want = 0;
    for (const TGpxTrack& t : gpx.Tracks)
        for (const auto& s : t.Segments) got += s.size();
    for (const auto& s : Segments(Data)) want += s.size();
    // Totals are enough here, as the contents are compared in the download tests.
    EXPECT_EQ(got, want);
    // A second GPSBabel run against the same simulator, which works only if the first left it at a
    // rate where a new host can reach it. It also ends the simulator, so the log read below is
    // complete.
    const json record = Upload("", Data, "garmin,baud=115200");
    EXPECT_EQ(record["waypoints"].size(), Data.Waypoints.size());
    const std::string log = ReadFile(Dir / "sim.log");
    EXPECT_NE(log.find("now at 115200 baud"), std::string::npos) << log;
    // The last rate message must be the one for 9600: if 115200 came last, the two positions would
    // differ. The check above rules out that both searches found nothing.
    EXPECT_EQ(log.rfind("now at 9600 baud"), log.rfind("now at ")) << log;
    EXPECT_EQ(log.find("no ping in time"), std::string::npos) << log;
}

TEST_P(GpsBabel, RefusesAReceiverTalkingNmea) {
    StartSim({"--nmea"});
    // Any code but zero will do, as the test does not depend on how GPSBabel numbers its errors.
    EXPECT_NE(Babel({"-i", "garmin", "-f", Link, "-o", "gpx", "-F", Dir / "out.gpx"}), 0);
}

TEST_P(GpsBabel, StopsOnCorruptedFrames) {
    // The option takes a probability from 0 to 1, so this is its upper end and leaves nothing to
    // chance.
    StartSim({"--corrupt", "1"});
    EXPECT_NE(Babel({"-i", "garmin", "-f", Link, "-o", "gpx", "-F", Dir / "out.gpx"}), 0);
}

// The entry's name replaces the index in the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Receivers, GpsBabel, ::testing::ValuesIn(Receivers),
                         [](const auto& info) { return std::string(info.param.Name); });

// A type of its own gives the long test a separate list of receivers; under GpsBabel it would run
// for each of them.
class GpsBabelLargeSet : public GpsBabel {};

TEST_P(GpsBabelLargeSet, DownloadsEveryWaypointAndTrackPoint) {
    const std::string path = std::string(std::getenv("QUILLON_SOURCE_DIR") ? std::getenv("QUILLON_SOURCE_DIR") : ".") +
                             "/sim/data/large.json";
    // The simulator is started with this same file, so both sides work from the same data.
    const TSimDataSet large = LoadDataSet(path);
    StartSim({"--data", path});
    const TGpxFile waypoints = Download("");
    ASSERT_EQ(waypoints.Waypoints.size(), large.Waypoints.size());
    // Together with the count, the last waypoint reveals a download that was cut short or shifted,
    // without comparing each one.
    EXPECT_EQ(waypoints.Waypoints.back().Name, large.Waypoints.back().Name);
    EXPECT_NEAR(waypoints.Waypoints.back().Latitude, large.Waypoints.back().Latitude, 1e-6);

    const TGpxFile tracks = Download("-t");
    std::size_t got = 0, want = 0;
    for (const TGpxTrack& t : tracks.Tracks)
        for (const auto& s : t.Segments) got += s.size();
    // Points are counted per track here and per segment above; the totals agree however the tracks
    // are cut.
    for (const TSimTrack& t : large.Tracks) want += t.Points.size();
    EXPECT_EQ(got, want);
    EXPECT_EQ(tracks.Tracks.back().Segments.back().back().Time,
              FormatIsoDateTime(large.Tracks.back().Points.back().Time));
}

// Only the receiver with the protocol list runs the large set.
INSTANTIATE_TEST_SUITE_P(Receivers, GpsBabelLargeSet, ::testing::Values(Receivers[1]),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
