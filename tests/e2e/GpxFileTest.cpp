// The test's own GPX reader: GPSBabel writes a point with neither time nor elevation as an
// empty element, between full ones.
#include <gtest/gtest.h>

#include "GpxFile.h"

namespace {

// Reduces the points to one number apiece, so a single comparison checks their count and order as
// well as the values.
std::vector<double> Latitudes(const std::vector<TGpxPoint>& points) {
    std::vector<double> latitudes;
    for (const TGpxPoint& p : points) latitudes.push_back(p.Latitude);
    return latitudes;
}

TEST(GpxFile, ReadsEmptyPointElementsBesideFullOnes) {
    const TGpxFile gpx = ParseGpx(
        "<gpx>\n"
        "<wpt lat=\"48.5\" lon=\"11.25\">\n  <name>A &amp; B</name>\n</wpt>\n"
        "<wpt lat=\"-1.5\" lon=\"2\"/>\n"
        "<rte>\n  <name>R</name>\n  <rtept lat=\"1\" lon=\"2\"/>\n"
        "  <rtept lat=\"3\" lon=\"4\"><ele>5</ele></rtept>\n</rte>\n"
        "<trk>\n  <name>T</name>\n  <trkseg>\n    <trkpt lat=\"47.1\" lon=\"11.1\"/>\n"
        "    <trkpt lat=\"47.2\" lon=\"11.2\">\n      <time>2024-01-01T00:00:00Z</time>\n    </trkpt>\n"
        "    <trkpt lat=\"47.3\" lon=\"11.3\" />\n  </trkseg>\n</trk>\n</gpx>\n");

    EXPECT_EQ(Latitudes(gpx.Waypoints), (std::vector<double>{48.5, -1.5}));
    EXPECT_EQ(gpx.Waypoints[0].Name, "A & B");
    EXPECT_EQ(gpx.Waypoints[1].Longitude, 2.0);
    // An empty element has an empty body, so its name comes out as "" and is not borrowed from a
    // neighbouring point.
    EXPECT_EQ(gpx.Waypoints[1].Name, "");

    ASSERT_EQ(gpx.Routes.size(), 1u);
    EXPECT_EQ(gpx.Routes[0].Name, "R");
    EXPECT_EQ(Latitudes(gpx.Routes[0].Points), (std::vector<double>{1, 3}));
    // The first route point has no ele element, and the optional stays unset, which tells it apart
    // from a height of 0. The 5 belongs to the second point and must not move to the first.
    EXPECT_FALSE(gpx.Routes[0].Points[0].Elevation);
    EXPECT_EQ(gpx.Routes[0].Points[1].Elevation, 5.0);

    ASSERT_EQ(gpx.Tracks.size(), 1u);
    EXPECT_EQ(gpx.Tracks[0].Name, "T");
    ASSERT_EQ(gpx.Tracks[0].Segments.size(), 1u);
    const std::vector<TGpxPoint>& segment = gpx.Tracks[0].Segments[0];
    // The three points cover both spellings of an empty element, "/>" and " />", around a full
    // one. Were the first one searched for a closing tag, it would swallow the second point.
    EXPECT_EQ(Latitudes(segment), (std::vector<double>{47.1, 47.2, 47.3}));
    EXPECT_EQ(segment[1].Time, "2024-01-01T00:00:00Z");
    EXPECT_EQ(segment[2].Longitude, 11.3);
}

}  // namespace
