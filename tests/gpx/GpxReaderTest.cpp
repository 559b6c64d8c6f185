/*
 * Checks how GPX files are read, refused and turned into an upload plan, and how the kind of a
 * transfer file is told from its content. Each test writes its input as text into a temporary
 * directory and passes the path to the function under test, so opening the file is covered too.
 * Failures are compared by their full message, including path and line number, which ties the
 * expected lines to the line breaks in the test texts. The size limits come from the program's
 * constants, while the messages spell them out as numbers.
 */
#include <gtest/gtest.h>

#include "GpxTestSupport.h"
#include "garmin/RouteRecords.h"
#include "gpx/GpxUploadPlan.h"
#include "gpx/TransferFileKind.h"

namespace {

const std::string Head = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

// With the default name each call replaces the previous file, which lets the loops below reuse one
// directory.
std::string Written(const TTempDir& dir, const std::string& text, const std::string& name = "in.gpx") {
    WriteFile(dir / name, text);
    return dir / name;
}

// Elements that could be mistaken for the waypoint's own stand around it: a name in another
// namespace, a name nested in extensions, a desc beside the cmt, and a time that belongs to the
// file. The coordinates carry spaces and a plus sign, which have to be accepted.
TEST(GpxReader, TakesGpx10AndSkipsWhatItDoesNotKnow) {
    TTempDir dir;
    const std::string file = Written(dir,
                                     "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\" "
                                     "xmlns:x=\"urn:other\">\n"
                                     "<time>2020-01-01T00:00:00Z</time><bounds minlat=\"1\" minlon=\"2\"/>\n"
                                     "<wpt lat=\" +48.5 \" lon=\"-7\"><x:name>NOT IT</x:name><name> Caf\xC3\xA9 "
                                     "\xE2\x82\xAC \xE6\x97\xA5 </name>\n"
                                     "<desc>d</desc><cmt><![CDATA[a <b> & c]]></cmt><ele>1e2</ele>"
                                     "<time>2024-05-01T14:34:56+02:00</time><extensions><x:y><name>NO</name></x:y>"
                                     "</extensions></wpt>\n"
                                     "</gpx>\n<!-- after the end -->");
    const TGpxContent gpx = ReadGpxContent(file);
    ASSERT_EQ(gpx.Waypoints.size(), 1u);
    const TGarminWaypoint& w = gpx.Waypoints[0];
    EXPECT_EQ(w.Latitude, 48.5);
    EXPECT_EQ(w.Longitude, -7.0);
    // The spaces around the name are gone and those inside it are kept. The three UTF-8 bytes of
    // the last letter become one question mark, not three.
    EXPECT_EQ(w.Name, "Caf\xE9 \x80 ?");  // Windows-1252; what it lacks is '?'
    EXPECT_EQ(w.Comment, "a <b> & c");
    EXPECT_EQ(w.Altitude, 100.0f);
    // The offset is taken off, so 14:34:56+02:00 is 12:34:56 UTC. The time is in days, which makes
    // the tolerance one millisecond.
    EXPECT_NEAR(w.Time, DateTime(std::chrono::year(2024) / 5 / 1, 12, 34, 56), 1e-3 / 86400);
    // Without a symbol in the file the waypoint gets -1, not 0, because 0 is itself a symbol
    // number.
    EXPECT_EQ(w.Symbol, -1);
    EXPECT_EQ(w.Display, 0);
}

TEST(GpxReader, BadInputNamesTheFileAndTheLine) {
    struct TCase {
        const char* Legend;
        std::string Text;
        int Line;
        std::string Reason;
    };
    const TCase cases[] = {
        {"malformed XML", Head + "<wpt lat=\"1\" lon=\"2\">\n</gpx>\n", 4, "Opening and ending tag mismatch."},
        {"ends too early", Head + "<wpt lat=\"1\" lon=\"2\">\n", 4, "Premature end of document."},
        {"empty file", "", 1, "Premature end of document."},
        {"not GPX", "<?xml version=\"1.0\"?>\n<kml><wpt lat=\"1\" lon=\"2\"/></kml>\n", 2,
         "not GPX: the first element is <kml>, not <gpx>"},
        {"overlay text", "[Symbol 1]\nTyp=6\n", 1, "Start tag expected."},
        {"missing lat", Head + "<wpt lon=\"2\"/>\n</gpx>\n", 3, "<wpt> without lat"},
        {"missing lon of a route point", Head + "<rte>\n<rtept lat=\"1\"></rtept></rte>\n</gpx>\n", 4,
         "<rtept> without lon"},
        {"lat 91", Head + "<wpt lat=\"91\" lon=\"2\"/>\n</gpx>\n", 3, "lat=\"91\" in <wpt> is not between -90 and 90"},
        {"lon -180.5 of an uncounted track point",
         Head + "<trk><trkseg>\n<trkpt lat=\"0\" lon=\"-180.5\"/></trkseg></trk>\n</gpx>\n", 4,
         "lon=\"-180.5\" in <trkpt> is not between -180 and 180"},
        {"lat no number", Head + "<wpt lat=\"4,5\" lon=\"2\"/>\n</gpx>\n", 3, "lat=\"4,5\" in <wpt> is not a number"},
        {"lat infinite", Head + "<wpt lat=\"inf\" lon=\"2\"/>\n</gpx>\n", 3, "lat=\"inf\" in <wpt> is not a number"},
        {"elevation no number", Head + "<wpt lat=\"1\" lon=\"2\">\n<ele>high</ele></wpt></gpx>", 4,
         "<ele>high</ele> is not a number"},
        {"time unreadable", Head + "<wpt lat=\"1\" lon=\"2\">\n<time>yesterday</time></wpt></gpx>", 4,
         "<time>yesterday</time> is not an ISO 8601 time"},
    };
    TTempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        const std::string file = Written(dir, c.Text);
        // Goes through the plan, not the reader alone, so a bad file must end with this message
        // and never with a partial plan.
        EXPECT_EQ(ErrorOf([&] { PlanGpxUpload(file); }),
                  "Error in '" + file + "', line " + std::to_string(c.Line) + ": " + c.Reason);
    }
    // When the file cannot be opened there is no line to name, so the message has another form and
    // ends with the system's reason.
    EXPECT_EQ(ErrorOf([&] { PlanGpxUpload(dir / "missing.gpx"); }),
              "Cannot open '" + (dir / "missing.gpx") + "': No such file or directory");
}

// Every limit is exceeded while the file is still being read, and the line in the message shows
// where reading stopped.
TEST(GpxReader, HugeInputEndsWithAMessageInsteadOfFillingMemory) {
    struct TCase {
        const char* Legend;
        std::string Body;
        int Line;
        std::string Reason;
    };
    std::string waypoints, route = "<rte>\n";
    for (int i = 0; i <= MaxUploadWaypoints; ++i) waypoints += "<wpt lat=\"1\" lon=\"2\"/>\n";
    for (int i = 0; i <= MaxRoutePoints; ++i) route += "<rtept lat=\"1\" lon=\"2\"/>\n";
    // The endless tag never closes its quote, so the text appended after it is still part of the
    // attribute. It has no element to count and no finished text to measure, which is why it needs
    // a limit in bytes of its own.
    const TCase cases[] = {
        {"waypoints", waypoints, MaxUploadWaypoints + 3, "more than 65535 waypoints"},
        {"route points", route + "</rte>", MaxRoutePoints + 4, "a route of more than 32767 points"},
        {"a name too long",
         "<wpt lat=\"1\" lon=\"2\"><name>" + std::string(MaxGpxTextLength + 1, 'A') + "</name></wpt>", 3,
         "a text of more than 65536 characters"},
        {"one endless tag", "<wpt lat=\"1\" lon=\"2\" x=\"" + std::string(MaxXmlTokenBytes + 200'000, 'A'), 3,
         "more than 16 MB without the end of an element or text"},
    };
    TTempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        const std::string file = Written(dir, Head + c.Body + "\n</gpx>\n");
        EXPECT_EQ(ErrorOf([&] { PlanGpxUpload(file); }),
                  "Error in '" + file + "', line " + std::to_string(c.Line) + ": " + c.Reason);
    }
}

TEST(GpxUploadPlan, KeepsTheFilesNamesNumbersTheNamelessAndTakesTracksWithPoints) {
    TTempDir dir;
    // The literal is split after \x9F because the next letter, e, is a hexadecimal digit and would
    // be read as part of the escape. The expected name below is split for the same reason.
    const std::string file = Written(dir, Head +
                                              "<wpt lat=\"48.1\" lon=\"11.5\"><name>M\xC3\xBCllerstra\xC3\x9F"
                                              "e Nord am Isarhochufer</name><cmt>Tor 2</cmt></wpt>\n"
                                              "<wpt lat=\"1\" lon=\"2\"/>\n"
                                              "<rte><name>Tour</name><rtept lat=\"3\" lon=\"4\"><name>Start</name>"
                                              "</rtept><rtept lat=\"5\" lon=\"6\"/></rte>\n"
                                              "<rte><rtept lat=\"7\" lon=\"8\"><name>Ziel</name></rtept></rte>\n"
                                              "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk><trk/>\n"
                                              "</gpx>\n");
    const TUploadPlan plan = PlanGpxUpload(file);
    ASSERT_EQ(plan.Waypoints.size(), 2u);
    EXPECT_EQ(plan.Waypoints[0].Name,
              "M\xFCllerstra\xDF"
              "e Nord am Isarhochufer");  // not cut, not upper-cased
    EXPECT_EQ(plan.Waypoints[0].Comment, "Tor 2");
    // Generated numbers start from zero in this file's track, TRACK 000, while the second waypoint
    // and the second route both get 1.
    EXPECT_EQ(plan.Waypoints[1].Name, "WP0001");
    ASSERT_EQ(plan.Routes.size(), 2u);
    EXPECT_EQ(plan.Routes[0].Name, "Tour");
    EXPECT_EQ(plan.Routes[1].Name, "ROUTE 001");
    // Point numbers run on from route to route and count named points too: the first route has
    // two, so this one begins at 2.
    EXPECT_EQ(plan.Routes[1].FirstPointNumber, 2);
    // The plan leaves a nameless point without a final name; RouteOf supplies it, here RP0001 for
    // the second point of the first route.
    const TGarminRoute first = RouteOf(plan.Routes[0]), second = RouteOf(plan.Routes[1]);
    ASSERT_EQ(first.Points.size(), 2u);
    EXPECT_EQ(first.Points[0].Name, "Start");
    EXPECT_EQ(first.Points[1].Name, "RP0001");
    EXPECT_EQ(first.Points[1].Latitude, 5.0);
    EXPECT_EQ(second.Points.at(0).Name, "Ziel");
    // The second track has no points and is left out of the plan.
    ASSERT_EQ(plan.Tracks.size(), 1u);
    EXPECT_EQ(plan.Tracks[0].Name, "TRACK 000");
    ASSERT_EQ(plan.Tracks[0].Points.size(), 1u);
    // The first point has to open a segment even when it is the only one.
    EXPECT_TRUE(plan.Tracks[0].Points[0].NewSegment);
}

TEST(TransferFileKind, ToldFromTheContent) {
    struct TCase {
        const char* Legend;
        std::string Text;
        TTransferFileKind Kind;
    };
    // For GPX the first element decides, so a file that breaks off later still counts as GPX and
    // its error is left to the reader. An overlay needs the line [Overlay] in any case of letters,
    // with nothing but blanks around it; symbol sections alone, or the same word inside a value,
    // do not count.
    const TCase cases[] = {
        {"GPX", Head + "</gpx>\n", TTransferFileKind::Gpx},
        {"GPX after a byte-order mark and a comment", "\xEF\xBB\xBF<!-- x -->\n<gpx/>", TTransferFileKind::Gpx},
        {"GPX broken later", Head + "<wpt>", TTransferFileKind::Gpx},
        {"overlay", "[Symbol 1]\r\nTyp=6\r\n\r\n[Overlay]\r\nSymbols=1\r\n", TTransferFileKind::Overlay},
        {"overlay, section in another case", "  [overlay]  \n", TTransferFileKind::Overlay},
        {"symbols but no overlay section", "[Symbol 1]\r\nTyp=6\r\n", TTransferFileKind::Other},
        {"section name inside a line", "Text=[Overlay]\n", TTransferFileKind::Other},
        {"other XML", "<kml/>", TTransferFileKind::Other},
        {"empty", "", TTransferFileKind::Other},
    };
    TTempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        EXPECT_EQ(DetectTransferFileKind(Written(dir, c.Text)), c.Kind);
    }
    // A file that cannot be opened is an error and is not reported as Other, which is kept for
    // readable content of an unknown kind.
    EXPECT_EQ(ErrorOf([&] { DetectTransferFileKind(dir / "missing"); }),
              "Cannot open '" + (dir / "missing") + "': No such file or directory");
}

}  // namespace
