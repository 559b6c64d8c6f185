/*
 * Compares what the overlay writer puts in a file byte for byte and checks how it behaves without
 * an open file or when the system refuses. The usual order is Open, one call per waypoint, route
 * or track, WriteClosing, Close. The writer numbers the symbols itself, and the closing section
 * repeats their count. A failed write closes the file, and later writes then do nothing. The
 * helpers take latitude first, whereas the blocks put longitude first, as XKoord.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "OverlayTestSupport.h"
#include "overlay/OverlayBlocks.h"
#include "overlay/OverlayWriter.h"

namespace {

using ::testing::StartsWith;

// The name is set although an overlay block has no place for it; the exact comparisons would show
// it if it slipped into the output.
TGarminWaypoint Waypoint(double latitude, double longitude) {
    TGarminWaypoint w;
    w.Name = "HOME";
    w.Latitude = latitude;
    w.Longitude = longitude;
    return w;
}

TGarminRoute Route(std::initializer_list<std::pair<double, double>> points) {
    TGarminRoute r;
    r.Name = "R1";
    for (const auto& [lat, lon] : points) r.Points.push_back(Waypoint(lat, lon));
    return r;
}

// The values after the position are time, elevation and the flag for a new segment. None of them
// appears in the block expected for a track.
TGarminTrack Track(double latitude, double longitude) {
    TGarminTrack t;
    t.Points.push_back({latitude, longitude, 0.0, 0.0f, true});
    return t;
}

// Route and track both become Typ=3 with point keys counted from 0. Coordinates are rounded to
// eight decimals, so 50.123456789 becomes 50.12345679. A blank line ends each symbol but not the
// closing section.
const char* const ThreeBlocks =
    "[Symbol 1]\r\nTyp=6\r\nGroup=1\r\nWidth=20\r\nHeight=20\r\nDir=100\r\nCol=1\r\nZoom=1\r\nSize=102\r\nArea=2\r\n"
    "XKoord=-0.50000000\r\nYKoord=51.25000000\r\n\r\n"
    "[Symbol 2]\r\nTyp=3\r\nGroup=1\r\nArt=1\r\nCol=1\r\nZoom=1\r\nSize=102\r\nPunkte=2\r\n"
    "XKoord0=7.00000000\r\nYKoord0=50.12345679\r\nXKoord1=-122.00000001\r\nYKoord1=-33.50000000\r\n\r\n"
    "[Symbol 3]\r\nTyp=3\r\nGroup=1\r\nArt=1\r\nCol=1\r\nZoom=1\r\nSize=102\r\nPunkte=1\r\n"
    "XKoord0=0.00000000\r\nYKoord0=89.99999999\r\n\r\n"
    "[Overlay]\r\nSymbols=3\r\n";

// Expects a writer with an open file and leaves Close to the caller, so that the symbol count can
// be looked at in between.
void WriteThreeBlocks(TOverlayWriter& writer) {
    writer.WriteWaypoint(Waypoint(51.25, -0.5));
    writer.WriteRoute(Route({{50.123456789, 7.0}, {-33.5, -122.00000001}}));
    writer.WriteTrack(Track(89.99999999, 0.0));
    writer.WriteClosing();
}

TEST(OverlayWriter, WritesWaypointRouteTrackAndClosingByteForByte) {
    TTempDir dir;
    const std::string file = dir / "download.ovl";
    TOverlayWriter writer;
    writer.Open(file);
    WriteThreeBlocks(writer);
    // The closing section is not counted as a symbol.
    EXPECT_EQ(writer.SymbolCount(), 3);
    writer.Close();
    EXPECT_EQ(ReadFile(file), ThreeBlocks);
}

TEST(OverlayWriter, DownloadWithNothingIsTheClosingSectionOnly) {
    TTempDir dir;
    const std::string file = dir / "empty.ovl";
    TOverlayWriter writer;
    writer.Open(file);
    writer.WriteClosing();
    writer.Close();
    EXPECT_EQ(ReadFile(file), "[Overlay]\r\nSymbols=0\r\n");
}

TEST(OverlayWriter, ReplacesTheWholeContentOfAnExistingFile) {
    TTempDir dir;
    const std::string file = dir / "old.ovl";
    // The old content is far longer than the 22 bytes that replace it, so a file that was not
    // truncated would show leftover characters.
    WriteFile(file, std::string(5000, 'x'));
    TOverlayWriter writer;
    writer.Open(file);
    writer.WriteClosing();
    writer.Close();
    EXPECT_EQ(ReadFile(file), "[Overlay]\r\nSymbols=0\r\n");
}

TEST(OverlayWriter, WithoutAnOpenFileWritesNothing) {
    TTempDir dir;
    const std::string file = dir / "closed.ovl";
    TOverlayWriter writer;
    // This call must not use up a number either: the first block after Open is expected as symbol
    // 1.
    writer.WriteWaypoint(Waypoint(1, 2));  // never opened
    writer.Open(file);
    writer.WriteWaypoint(Waypoint(1, 2));
    writer.Close();
    writer.WriteWaypoint(Waypoint(3, 4));  // after closing
    writer.WriteClosing();
    EXPECT_EQ(ReadFile(file), PointSymbolBlock(1, Waypoint(1, 2)));
}

TEST(OverlayWriter, FullDiskIsReportedNamingTheFileAndReleasesIt) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    TOverlayWriter writer;
    writer.Open("/dev/full");
    // The error has to come from this very call, so the block must reach the system before
    // WriteWaypoint returns and not wait in a buffer until Close.
    const std::string error = ErrorOf([&] { writer.WriteWaypoint(Waypoint(51.25, -0.5)); });
    EXPECT_EQ(error, "Cannot write '/dev/full': " + std::generic_category().message(ENOSPC));
    EXPECT_FALSE(writer.IsOpen());
    // The failure has closed the file, so this write is ignored like one before Open.
    EXPECT_NO_THROW(writer.WriteClosing());
}

TEST(OverlayWriter, FilesThatCannotBeMadeGiveTheSystemsTexts) {
    TTempDir dir;
    TOverlayWriter writer;
    const std::string missingDir = dir / "no/such/dir.ovl";
    EXPECT_EQ(ErrorOf([&] { writer.Open(missingDir); }),
              "Cannot create '" + missingDir + "': " + std::generic_category().message(ENOENT));
    const std::string directory = dir / "";  // exists, but cannot be opened as a file
    // A missing parent folder is reported as "Cannot create", an existing folder as "Cannot open".
    // Only the start is compared here, leaving the reason to the system.
    EXPECT_THAT(ErrorOf([&] { writer.Open(directory); }), StartsWith("Cannot open '" + directory + "': "));
    EXPECT_FALSE(writer.IsOpen());
}

// Punkte is the number of points, and 0 still gives a complete block. The caller supplies the
// symbol number, and for the point {1, 2} the longitude 2 goes to XKoord0.
TEST(OverlayBlocks, PolylineWritesEveryPointItHolds) {
    const std::string header = "[Symbol 7]\r\nTyp=3\r\nGroup=1\r\nArt=1\r\nCol=1\r\nZoom=1\r\nSize=102\r\n";
    EXPECT_EQ(PolylineBlock(7, Route({})), header + "Punkte=0\r\n\r\n");
    EXPECT_EQ(PolylineBlock(7, Route({{1, 2}})),
              header + "Punkte=1\r\nXKoord0=2.00000000\r\nYKoord0=1.00000000\r\n\r\n");
    EXPECT_EQ(PolylineBlock(7, Route({{1, 2}, {3, 4}})),
              header +
                  "Punkte=2\r\nXKoord0=2.00000000\r\nYKoord0=1.00000000\r\nXKoord1=4.00000000\r\nYKoord1=3."
                  "00000000\r\n\r\n");
}

}  // namespace
