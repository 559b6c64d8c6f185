// GPSBabel, an independent GPX reader and writer: it reads our files with the same data, and
// we read its files with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "E2eEnvironment.h"
#include "GpxFile.h"
#include "GpxTestSupport.h"
#include "gpx/GpxUploadPlan.h"
#include "gpx/GpxWriter.h"

namespace {

using namespace std::chrono_literals;

class GpsBabelGpx : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine without GPSBabel
    // reports this one message and not a chain of failures. The tests fail there and are not
    // skipped.
    void SetUp() override {
        ASSERT_FALSE(GpsBabelPath().empty() || GpsBabelPath().find("NOTFOUND") != std::string::npos)
            << "gpsbabel not found; scripts/setup.sh installs it";
    }

    // GPSBabel converts `in` from GPX into `format`; the file it wrote.
    std::string Babel(const std::string& in, const std::string& format) {
        // The output name is the same for each call within a test, so read the result before
        // converting again.
        const std::string out = Dir / "babel.out";
        // GPSBabel applies a format to the file named after it, so -i has to precede -f and -o has
        // to precede -F.
        const int status =
            RunProgram({GpsBabelPath(), "-i", "gpx", "-f", in, "-o", format, "-F", out}, Dir / "babel.log", 60s);
        // Not fatal, because GoogleTest's ASSERT macros need a function that returns void. After a
        // failed conversion the test therefore goes on with the returned path, and this message
        // with GPSBabel's error output is the one to read first.
        EXPECT_EQ(status, 0) << ReadFile(Dir / "babel.log.err");
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so the tests do not see each other's
    // files.
    TTempDir Dir;
};

// Symbol, Display and Proximity keep their defaults. MissingAltitude stands for no elevation and
// time 0.0 for no time.
TGarminWaypoint Point(std::string name, std::string comment, double latitude, double longitude, float altitude,
                      double time) {
    TGarminWaypoint w;
    w.Name = std::move(name);
    w.Comment = std::move(comment);
    w.Latitude = latitude;
    w.Longitude = longitude;
    w.Altitude = altitude;
    w.Time = time;
    return w;
}

// The name is passed apart from the waypoint because the two are encoded differently: the waypoint
// holds Windows-1252, the parsed file UTF-8. An empty time string means that the point must have
// no time.
void ExpectSame(const TGpxPoint& got, const TGarminWaypoint& sent, const std::string& name, const std::string& time) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(got.Latitude, sent.Latitude, NineDecimals);
    EXPECT_NEAR(got.Longitude, sent.Longitude, NineDecimals);
    EXPECT_EQ(got.Name, name);
    EXPECT_EQ(got.Time, time);
    // A point without altitude must come back with no elevation at all, not with a number in its
    // place. In the other branch value_or(1e9) turns an absent elevation into an ordinary failed
    // comparison, and the tolerance of 5e-4 allows for rounding to three decimals.
    if (sent.Altitude == MissingAltitude)
        EXPECT_FALSE(got.Elevation);
    else
        EXPECT_NEAR(got.Elevation.value_or(1e9), sent.Altitude, 5e-4);
}

TEST_F(GpsBabelGpx, ReadsOurFileWithTheSameNamesPositionsTimesAndElevations) {
    const double may = DateTime(std::chrono::year(2024) / 5 / 1, 8, 0, 0);
    // Between them the points cover a letter outside ASCII, negative coordinates, an elevation
    // below sea level, an absent altitude, an absent time and a time with a fraction: 0.25 / 86400
    // of a day is a quarter of a second.
    const std::vector<TGarminWaypoint> waypoints{
        Point("HOME", "MARIENPLATZ", 48.137154321, 11.576124987, 519.0f, may),
        Point("CAF\xC9", "", -33.856784001, -151.215297999, MissingAltitude, may + 0.25 / 86400),
        Point("TIEF", "", 31.559722, 35.473611, -430.5f, 0.0),
    };
    TGarminRoute route{"ALPEN", 1, {waypoints[0], waypoints[2]}};
    TGarminTrack track;
    track.Name = "MORGEN";
    // The last value of each point starts a new segment, so true, false, true must give two
    // segments, one of two points and one of a single point.
    track.Points = {{47.680139001, 11.1915, may, 688.0f, true},
                    {47.678210002, 11.18012, may + 300.0 / 86400, MissingAltitude, false},
                    {47.675530003, 11.16804, 0.0, 702.25f, true}};
    const std::string ours = Dir / "ours.gpx";
    {
        // The inner block destroys the writer before GPSBabel opens the file. Waypoints, routes
        // and tracks are written in the order that the GPX schema prescribes.
        TGpxWriter writer(ours);
        for (const TGarminWaypoint& w : waypoints) writer.WriteWaypoint(w);
        writer.WriteRoute(route);
        writer.WriteTrack(track);
        writer.Finish();
    }

    // GPSBabel both reads our file and writes the one parsed here, so a value that it did not
    // understand would be absent or different in the result.
    const TGpxFile gpx = ParseGpx(ReadFile(Babel(ours, "gpx")));
    ASSERT_EQ(gpx.Waypoints.size(), 3u);
    ExpectSame(gpx.Waypoints[0], waypoints[0], "HOME", "2024-05-01T08:00:00Z");
    EXPECT_EQ(gpx.Waypoints[0].Comment, "MARIENPLATZ");
    // The single byte 0xC9 has become the UTF-8 pair C3 89. The quarter second appears as .250,
    // while whole seconds are written without a fraction.
    ExpectSame(gpx.Waypoints[1], waypoints[1], "CAF\xC3\x89", "2024-05-01T08:00:00.250Z");
    ExpectSame(gpx.Waypoints[2], waypoints[2], "TIEF", "");
    ASSERT_EQ(gpx.Routes.size(), 1u);
    EXPECT_EQ(gpx.Routes[0].Name, "ALPEN");
    ASSERT_EQ(gpx.Routes[0].Points.size(), 2u);
    ExpectSame(gpx.Routes[0].Points[1], waypoints[2], "TIEF", "");

    ASSERT_EQ(gpx.Tracks.size(), 1u);
    EXPECT_EQ(gpx.Tracks[0].Name, "MORGEN");
    ASSERT_EQ(gpx.Tracks[0].Segments.size(), 2u);
    ASSERT_EQ(gpx.Tracks[0].Segments[0].size(), 2u);
    // Listed in the order of track.Points, so that one index pairs the sent point with the
    // received one across the segment border. The pointers stay valid because gpx lives until the
    // end of the test.
    const std::vector<std::pair<const TGpxPoint*, const char*>> trackPoints{
        {&gpx.Tracks[0].Segments[0][0], "2024-05-01T08:00:00Z"},
        {&gpx.Tracks[0].Segments[0][1], "2024-05-01T08:05:00Z"},
        {&gpx.Tracks[0].Segments[1].at(0), ""}};
    for (std::size_t i = 0; i < trackPoints.size(); ++i) {
        const TGarminTrackPoint& sent = track.Points[i];
        // Track points are of another type; wrapping the sent one in a waypoint lets the same
        // comparison serve for both.
        ExpectSame(*trackPoints[i].first, Point("", "", sent.Latitude, sent.Longitude, sent.Altitude, sent.Time), "",
                   trackPoints[i].second);
    }
}

// Names beyond what any receiver holds, in lower case and with letters outside ASCII: the
// plan keeps them as the file has them.
TEST_F(GpsBabelGpx, ItsFilesArePlannedWithTheirNames) {
    const std::string in = Dir / "in.gpx";
    WriteFile(in,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
              " <wpt lat=\"48.137154\" lon=\"11.576124\"><ele>519</ele><name>Marienplatz M\xC3\xBCnchen</name>"
              "<cmt>Rathaus</cmt></wpt>\n"
              " <wpt lat=\"-33.856784\" lon=\"-151.215297\"><name>south</name></wpt>\n"
              " <rte><name>Isartal</name>\n"
              "  <rtept lat=\"47.680139\" lon=\"11.1915\"><name>Bahnhof</name></rtept>\n"
              "  <rtept lat=\"47.653333\" lon=\"11.021944\"><name>H\xC3\xBCtte</name></rtept>\n"
              " </rte>\n"
              " <trk><name>T1</name><trkseg><trkpt lat=\"47.1\" lon=\"11.1\"/></trkseg></trk>\n"
              "</gpx>\n");
    // The second format makes GPSBabel write GPX 1.0, so the reader has to accept both outputs
    // with equal results. Each round replaces the output file of the one before, after its plan
    // has been built.
    for (const char* format : {"gpx", "gpx,gpxver=1.0"}) {
        SCOPED_TRACE(format);
        const TUploadPlan plan = PlanGpxUpload(Babel(in, format));
        ASSERT_EQ(plan.Waypoints.size(), 2u);
        // The plan holds Windows-1252, so the two UTF-8 bytes C3 BC have become the single byte
        // FC.
        EXPECT_EQ(plan.Waypoints[0].Name, "Marienplatz M\xFCnchen");
        EXPECT_EQ(plan.Waypoints[0].Comment, "Rathaus");
        EXPECT_EQ(plan.Waypoints[0].Altitude, 519.0f);
        EXPECT_NEAR(plan.Waypoints[1].Longitude, -151.215297, NineDecimals);
        EXPECT_EQ(plan.Waypoints[1].Name, "south");
        ASSERT_EQ(plan.Routes.size(), 1u);
        EXPECT_EQ(plan.Routes[0].Name, "Isartal");
        EXPECT_EQ(plan.Routes[0].PointNames, (std::vector<std::string>{"Bahnhof", "H\xFCtte"}));
        EXPECT_EQ(plan.Tracks.size(), 1u);
    }
}

}  // namespace
