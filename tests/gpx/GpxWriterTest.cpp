/*
 * Checks the GPX writer from three sides: what the library's reader gets back, the text in the
 * file, and the messages of failures. TDownload holds one set of sample records and passes it to a
 * writer as waypoints, routes, tracks and then Finish. The read-back test and the text test share
 * these samples, so a change to them has to be matched in the literals of both. The last test
 * swaps the standard output of the whole process for a file and puts it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "GpxTestSupport.h"
#include "gpx/GpxWriter.h"

namespace {

using namespace std::chrono_literals;

// 2024-05-01 is day 45413 of this count and 12:34:56 is second 45296 of the day, so the value is
// about 45413.52426.
const double MayDay = DateTime(2024y / 5 / 1, 12, 34, 56);

// The defaults mean no elevation and no time; a waypoint made with them is expected back with
// MissingAltitude and 0.0.
TGarminWaypoint Point(std::string name, double latitude, double longitude, float altitude = MissingAltitude,
                      double time = 0.0, std::string comment = "") {
    TGarminWaypoint w;
    w.Name = std::move(name);
    w.Comment = std::move(comment);
    w.Latitude = latitude;
    w.Longitude = longitude;
    w.Altitude = altitude;
    w.Time = time;
    return w;
}

// What a download hands out: every field that GPX keeps, and the values that mean none.
struct TDownload {
    // The read-back test addresses these by index, so the order is fixed. The elevations 1.0e25f
    // and -1.0e7f both have to come back as MissingAltitude, and a time one hour before zero as
    // 0.0.
    std::vector<TGarminWaypoint> Waypoints{
        Point("HOME", 48.137154, 11.576124, 520.5f, MayDay, "Haus am See"),
        Point("CAF\xC9 \x80", -33.856784123, -151.215297987),  // Windows-1252 E acute and euro sign
        Point("LOW", 1e-9, -1e-9, -12.25f, MayDay + 0.5 / 86400),
        Point("", 90.0, -180.0, 1.0e25f, -1.0 / 24),  // no name, the formats' no-value, a zero time moved by the zone
        Point("A\x01"
              "B",
              -90.0, 180.0, -1.0e7f),  // a control character XML cannot hold
    };
    std::vector<TGarminRoute> Routes;
    std::vector<TGarminTrack> Tracks;

    // The unnamed route is expected back with its number as the name, "7". The named one has
    // number 0, which must not turn up as a name.
    TDownload() {
        TGarminRoute named{"TOUR", 0, {Point("A", 47.68, 11.19), Point("B", 47.65, 11.02)}};
        TGarminRoute numbered{"", 7, {Point("C", 1.5, 2.5)}};
        Routes = {named, numbered};
        TGarminTrack track;
        track.Name = "RUN";
        // The flags true, false, true, false split the track into two segments of two points. The
        // second point lacks an elevation and the third a time, so both gaps are tried inside a
        // track.
        track.Points = {{50.0, 7.0, MayDay, 100.0f, true},
                        {50.1, 7.1, MayDay + 1.0 / 86400, MissingAltitude, false},
                        {50.2, 7.2, 0.0, 102.0f, true},
                        {50.3, 7.3, MayDay + 3.0 / 86400, 103.0f, false}};
        // A track without name and points still has to come back, or the count of two tracks
        // fails.
        Tracks = {track, TGarminTrack{}};
    }

    // Finish comes last and has to leave the file complete: the tests read it while their writer
    // still exists, so they cannot count on its destructor.
    void WriteTo(TGpxWriter& writer) const {
        for (const TGarminWaypoint& w : Waypoints) writer.WriteWaypoint(w);
        for (const TGarminRoute& r : Routes) writer.WriteRoute(r);
        for (const TGarminTrack& t : Tracks) writer.WriteTrack(t);
        writer.Finish();
    }
};

// Takes the expected name separately because a name can change on the way, as "A\x01B" does.
// Elevation and time are left to the caller, since values that mean none do not come back as they
// were sent.
void ExpectSamePoint(const TGarminWaypoint& got, const TGarminWaypoint& sent, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(got.Latitude, sent.Latitude, NineDecimals);
    EXPECT_NEAR(got.Longitude, sent.Longitude, NineDecimals);
    EXPECT_EQ(got.Name, name);
    EXPECT_EQ(got.Comment, sent.Comment);
}

TEST(GpxWriter, WhatItWritesReadsBackWithNamesPositionsTimesAndElevations) {
    TTempDir dir;
    const TDownload download;
    TGpxWriter writer(dir / "download.gpx");
    download.WriteTo(writer);
    const TGpxContent gpx = ReadGpxContent(dir / "download.gpx");

    ASSERT_EQ(gpx.Waypoints.size(), 5u);
    // The control character is written as U+FFFD, which Windows-1252 does not have, so the reader
    // hands back a question mark in its place.
    const std::vector<std::string> names{"HOME", "CAF\xC9 \x80", "LOW", "", "A?B"};
    for (std::size_t i = 0; i < names.size(); ++i) ExpectSamePoint(gpx.Waypoints[i], download.Waypoints[i], names[i]);
    EXPECT_EQ(gpx.Waypoints[0].Altitude, 520.5f);
    // The tolerance is one millisecond, expressed in days. Times pass through text with at most
    // milliseconds here, and a double of this size steps by about 0.6 microseconds, so exact
    // equality is not to be expected.
    EXPECT_NEAR(gpx.Waypoints[0].Time, MayDay, 1e-3 / 86400);
    EXPECT_EQ(gpx.Waypoints[1].Altitude, MissingAltitude);
    EXPECT_EQ(gpx.Waypoints[1].Time, 0.0);
    EXPECT_EQ(gpx.Waypoints[2].Altitude, -12.25f);
    EXPECT_NEAR(gpx.Waypoints[2].Time, MayDay + 0.5 / 86400, 1e-3 / 86400);
    for (std::size_t i : {3u, 4u}) {
        EXPECT_EQ(gpx.Waypoints[i].Altitude, MissingAltitude) << i;
        EXPECT_EQ(gpx.Waypoints[i].Time, 0.0) << i;
    }

    ASSERT_EQ(gpx.Routes.size(), 2u);
    EXPECT_EQ(gpx.Routes[0].Name, "TOUR");
    ASSERT_EQ(gpx.Routes[0].Points.size(), 2u);
    ExpectSamePoint(gpx.Routes[0].Points[1], download.Routes[0].Points[1], "B");
    EXPECT_EQ(gpx.Routes[1].Name, "7");

    ASSERT_EQ(gpx.Tracks.size(), 2u);
    const TGarminTrack& track = gpx.Tracks[0];
    EXPECT_EQ(track.Name, "RUN");
    ASSERT_EQ(track.Points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TGarminTrackPoint& sent = download.Tracks[0].Points[i];
        EXPECT_NEAR(track.Points[i].Latitude, sent.Latitude, NineDecimals);
        EXPECT_NEAR(track.Points[i].Time, sent.Time, 1e-3 / 86400);
        EXPECT_EQ(track.Points[i].Altitude, sent.Altitude);
        EXPECT_EQ(track.Points[i].NewSegment, sent.NewSegment);
    }
    EXPECT_TRUE(gpx.Tracks[1].Points.empty());
}

TEST(GpxWriter, WritesGpx11WithNineDecimalsUtcTimesAndUtf8) {
    TTempDir dir;
    TGpxWriter writer(dir / "download.gpx");
    TDownload().WriteTo(writer);
    const std::string text = ReadFile(dir / "download.gpx");
    // Looks for fragments, so the order and layout of the elements stay free. A whole second is
    // written without a fraction, while half a second more gives .500. In the name, byte C9
    // becomes C3 89 and byte 80 becomes E2 82 AC.
    for (const char* part :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "xmlns=\"http://www.topografix.com/GPX/1/1\"",
          "version=\"1.1\"", "creator=\"Quillon\"", "<wpt lat=\"48.137154000\" lon=\"11.576124000\">",
          "<ele>520.5</ele>", "<time>2024-05-01T12:34:56Z</time>", "<cmt>Haus am See</cmt>",
          "<time>2024-05-01T12:34:56.500Z</time>", "lat=\"0.000000001\" lon=\"-0.000000001\"",
          "<name>CAF\xC3\x89 \xE2\x82\xAC</name>",
          "<name>A\xEF\xBF\xBD"
          "B</name>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(text.find("<name>0</name>"), std::string::npos) << "a named route keeps its name";
    EXPECT_EQ(text.find("UNUSED"), std::string::npos) << "points beyond Count";
}

TEST(GpxWriter, FailuresNameTheFileAndTheReason) {
    TTempDir dir;
    const std::string missing = dir / "no/such/dir.gpx";
    // rfind from position 0 returns 0 only when the message starts with this text; the system's
    // reason after it is not compared.
    EXPECT_EQ(ErrorOf([&] { TGpxWriter writer(missing); }).rfind("Cannot create '" + missing + "': ", 0), 0u);

    // The header is flushed at once, so a full disk shows before the first record.
    const std::string full = ErrorOf([&] { TGpxWriter writer("/dev/full"); });
    EXPECT_EQ(full, "Cannot write '/dev/full': No space left on device");

    const std::string file = dir / "overlay.gpx";
    TGpxWriter writer(file);
    writer.WriteWaypoint(Point("OK", 1, 2));
    EXPECT_EQ(ErrorOf([&] { writer.WriteWaypoint(Point("GONE", -999.0, 11.25)); }),
              "Cannot write '" + file +
                  "': the position -999.000000000, 11.250000000 is outside GPX's latitudes -90..90 and "
                  "longitudes -180..180");
    // Released: nothing more arrives in the file.
    EXPECT_NO_THROW(writer.WriteWaypoint(Point("LATE", 3, 4)));
    // Both calls after the failure are silently ignored, so a caller can run through its usual
    // sequence to the end.
    EXPECT_NO_THROW(writer.Finish());
    EXPECT_EQ(ReadFile(file).find("LATE"), std::string::npos);
}

TEST(GpxWriter, DashWritesToStandardOutput) {
    TTempDir dir;
    std::fflush(stdout);
    // freopen closes the descriptor that stdout has, so a duplicate keeps the original output
    // reachable for dup2 below.
    const int saved = dup(STDOUT_FILENO);
    ASSERT_NE(std::freopen((dir / "stdout.gpx").c_str(), "w", stdout), nullptr);
    {
        TGpxWriter writer("-");
        writer.WriteWaypoint(Point("HOME", 48.137154, 11.576124));
        writer.Finish();
    }
    // The buffered text has to leave stdout while its descriptor still leads to the file. After
    // dup2 it would go to the original output and the file would be short.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(ReadGpxContent(dir / "stdout.gpx").Waypoints.at(0).Name, "HOME");
}

}  // namespace
