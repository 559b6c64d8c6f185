// Tracks to the receiver: a GPX file's tracks and an overlay's polylines, thinned where asked,
// beside GPSBabel sending the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"

namespace {

using nlohmann::json;

// Two tracks, the first in two segments, with times and an elevation where the file has them.
const char* const TourGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<trk><name>Runde</name><trkseg>"
    "<trkpt lat=\"47.1\" lon=\"11.1\"><ele>500</ele><time>2024-05-01T10:00:00Z</time></trkpt>"
    "<trkpt lat=\"47.2\" lon=\"11.2\"><time>2024-05-01T10:01:00Z</time></trkpt></trkseg>"
    "<trkseg><trkpt lat=\"47.3\" lon=\"11.3\"><time>2024-05-01T10:05:00Z</time></trkpt>"
    "<trkpt lat=\"47.4\" lon=\"11.4\"><time>2024-05-01T10:06:00Z</time></trkpt></trkseg></trk>\n"
    "<trk><name>Abstieg</name><trkseg><trkpt lat=\"46.9\" lon=\"10.9\"><time>2024-05-01T11:00:00Z</time></trkpt>"
    "<trkpt lat=\"46.8\" lon=\"10.8\"><time>2024-05-01T11:10:00Z</time></trkpt></trkseg></trk>\n</gpx>\n";

struct TSentPoint {
    double Latitude, Longitude;
    std::string Time;
    bool NewTrack;  // begins a track or a segment
};

const std::vector<TSentPoint> TourPoints = {
    {47.1, 11.1, "2024-05-01T10:00:00Z", true}, {47.2, 11.2, "2024-05-01T10:01:00Z", false},
    {47.3, 11.3, "2024-05-01T10:05:00Z", true}, {47.4, 11.4, "2024-05-01T10:06:00Z", false},
    {46.9, 10.9, "2024-05-01T11:00:00Z", true}, {46.8, 10.8, "2024-05-01T11:10:00Z", false},
};

// The recorded tracks as one run of points, each marked where a track or segment begins.
std::vector<TSentPoint> RecordedPoints(const json& record, bool skipHeaderPoints) {
    std::vector<TSentPoint> points;
    for (const json& track : record["tracks"])
        for (std::size_t i = 0; i < track["points"].size(); ++i) {
            const json& p = track["points"][i];
            // GPSBabel sends each track's header to a receiver without headers as a point at 0,0
            // (a fault of its own); the tour has no such point.
            if (skipHeaderPoints && p["lat"] == 0.0 && p["lon"] == 0.0) continue;
            points.push_back({p["lat"], p["lon"], p.value("time", ""), i == 0 || p.value("new_segment", false)});
        }
    return points;
}

void ExpectSamePoints(const std::vector<TSentPoint>& got, const std::vector<TSentPoint>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].Latitude, want[i].Latitude, 1e-6);
        EXPECT_NEAR(got[i].Longitude, want[i].Longitude, 1e-6);
        EXPECT_EQ(got[i].Time, want[i].Time);
        EXPECT_EQ(got[i].NewTrack, want[i].NewTrack);
    }
}

struct TTrackReceiver {
    const char* Name;
    std::vector<std::string> SimArgs;
    bool Headers;
};

class CliTrackUpload : public ::testing::TestWithParam<TTrackReceiver> {
protected:
    json Upload(const std::vector<std::string>& sender) {
        EXPECT_TRUE(W.StartSim(GetParam().SimArgs)) << W.SimLog();
        std::vector<std::string> argv = sender;
        const int status = RunProgram(argv, W.Path("sender.out"), std::chrono::seconds(60));
        EXPECT_EQ(status, 0) << ReadFile(W.Path("sender.out.err"));
        EXPECT_EQ(W.StopSim(), 0) << W.SimLog();
        return json::parse(ReadFile(W.RecordPath()));
    }

    TCliWorkspace W;
};

// The receiver gets every position, the times and the breaks; with headers, the names too. GPSBabel
// sending the same file gives the receiver the same points.
TEST_P(CliTrackUpload, GpxTracksArriveAsGpsBabelSendsThem) {
    std::ofstream(W.Path("tour.gpx")) << TourGpx;
    const json ours = Upload({CliPath(), "upload", "--port", W.Link(), W.Path("tour.gpx")});
    ExpectSamePoints(RecordedPoints(ours, false), TourPoints);
    EXPECT_EQ(ours["completions"], json::array({6}));
    if (GetParam().Headers) {
        ASSERT_EQ(ours["tracks"].size(), 2u);
        EXPECT_EQ(ours["tracks"][0]["name"], "Runde");
        EXPECT_EQ(ours["tracks"][1]["name"], "Abstieg");
    }

    ASSERT_FALSE(GpsBabelProgram().empty() || GpsBabelProgram().find("NOTFOUND") != std::string::npos);
    const json babel =
        Upload({GpsBabelProgram(), "-t", "-i", "gpx", "-f", W.Path("tour.gpx"), "-o", "garmin", "-F", W.Link()});
    ExpectSamePoints(RecordedPoints(babel, !GetParam().Headers), RecordedPoints(ours, false));
}

INSTANTIATE_TEST_SUITE_P(Receivers, CliTrackUpload,
                         ::testing::Values(TTrackReceiver{"Product73", {}, false},
                                           TTrackReceiver{"ProtocolArray", ProtocolArrayReceiver, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A polyline goes as a track when asked, a route otherwise; thinning says what it kept.
TEST(CliTrackUploadOptions, PolylinesAsTracksAndThinning) {
    TCliWorkspace w;
    std::ofstream ovl(w.Path("line.ovl"), std::ios::binary);
    ovl << "[Symbol 1]\r\nTyp=3\r\nPunkte=300\r\n";
    for (int i = 0; i < 300; ++i)
        ovl << "XKoord" << i << "=" << 11.0 + i * 0.001 << "\r\nYKoord" << i << "=" << 47.0 + 0.0005 * std::sin(i)
            << "\r\n";
    ovl << "[Overlay]\r\nSymbols=1\r\n";
    ovl.close();

    const TCliRun asTrack =
        w.Cli({"upload", "--dry-run", "--polylines", "tracks", "--max-track-points", "250", w.Path("line.ovl")});
    EXPECT_EQ(asTrack.ExitStatus, 0) << asTrack.Err;
    EXPECT_EQ(asTrack.Out.substr(0, asTrack.Out.find('\n')), "TRACK 000 250");
    EXPECT_NE(asTrack.Err.find("quillon-cli: TRACK 000: 300 points, 250 kept (largest deviation "), std::string::npos)
        << asTrack.Err;

    const TCliRun asRoute = w.Cli({"upload", "--dry-run", w.Path("line.ovl")});
    EXPECT_EQ(asRoute.Out.substr(0, asRoute.Out.find('\n')), "ROUTE 000 300");
    EXPECT_NE(asRoute.Err.find("warning: ROUTE 000: 300 points; many receivers hold at most 250 in a route"),
              std::string::npos)
        << asRoute.Err;

    ASSERT_TRUE(w.StartSim(ProtocolArrayReceiver)) << w.SimLog();
    const TCliRun sent = w.Cli({"upload", "--port", w.Link(), "--polylines", "tracks", w.Path("line.ovl")});
    ASSERT_EQ(sent.ExitStatus, 0) << sent.Err;
    ASSERT_EQ(w.StopSim(), 0) << w.SimLog();
    const json record = json::parse(ReadFile(w.RecordPath()));
    EXPECT_EQ(record["routes"].size(), 0u);
    ASSERT_EQ(record["tracks"].size(), 1u);
    EXPECT_EQ(record["tracks"][0]["points"].size(), 300u);
}

}  // namespace
