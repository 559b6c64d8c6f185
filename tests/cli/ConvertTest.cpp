// quillon-cli convert: overlay files and GPX into each other, the target replaced only on success.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "GpxFile.h"

namespace {

// What a download of the simulated receiver wrote: waypoints first, then routes and tracks.
const char* const Downloads[] = {"download-product73.ovl", "download-protocol-array.ovl"};

// The golden files hold point symbols and polylines, and the way through GPX must give back every
// byte of them.
TEST(CliConvert, OverlayToGpxAndBackGivesTheSameFile) {
    for (const char* golden : Downloads) {
        SCOPED_TRACE(golden);
        TCliWorkspace w;
        // No --format here: the target's extension decides, in capitals too.
        TCliRun run = w.Cli({"convert", GoldenPath(golden), w.Path("mid.GPX")});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const TGpxFile gpx = ParseGpx(ReadFile(w.Path("mid.GPX")));
        ASSERT_EQ(gpx.Waypoints.size(), 6u);  // the point symbols
        EXPECT_EQ(gpx.Waypoints[0].Name, "WP0000");
        EXPECT_EQ(gpx.Routes.at(0).Name, "ROUTE 000");  // the polylines
        // A polyline does not tell whether it was a route or a track, so the downloaded tracks
        // come back as routes as well.
        EXPECT_TRUE(gpx.Tracks.empty());

        // The target "back" has no extension to go by, so the format has to be given.
        run = w.Cli({"convert", "--format", "overlay", w.Path("mid.GPX"), w.Path("back")});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_EQ(ReadFile(w.Path("back")), ReadFile(GoldenPath(golden)));
    }
}

TEST(CliConvert, GpxToOverlayAndBackKeepsEveryPosition) {
    TCliWorkspace w;
    // Eight decimals, all that an overlay file keeps.
    WriteFile(w.Path("in.gpx"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
              " <wpt lat=\"48.13715401\" lon=\"11.57612499\"><name>Home</name></wpt>\n"
              " <wpt lat=\"-33.85678400\" lon=\"-151.21529700\"/>\n"
              " <rte><name>R1</name><rtept lat=\"47.68013900\" lon=\"11.19150000\"/>"
              "<rtept lat=\"-89.99999999\" lon=\"179.99999999\"/></rte>\n"
              " <trk><name>T1</name><trkseg><trkpt lat=\"47.1\" lon=\"11.1\"/><trkpt lat=\"47.2\" lon=\"11.2\"/>"
              "</trkseg><trkseg><trkpt lat=\"47.3\" lon=\"-0.00000001\"/></trkseg></trk>\n"
              "</gpx>\n");
    ASSERT_EQ(w.Cli({"convert", w.Path("in.gpx"), w.Path("mid.ovl")}).ExitStatus, 0);
    // This run also covers the spelling --format=gpx, with the value in the same argument.
    const TCliRun run = w.Cli({"convert", "--format=gpx", w.Path("mid.ovl"), w.Path("out.xml")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;

    const TGpxFile in = ParseGpx(ReadFile(w.Path("in.gpx"))), out = ParseGpx(ReadFile(w.Path("out.xml")));
    // The expected points in file order: 2 of the route, then 2 and 1 of the track's segments, 5
    // in all.
    std::vector<TGpxPoint> lines = in.Routes[0].Points;  // routes, then tracks, as polylines
    for (const std::vector<TGpxPoint>& segment : in.Tracks[0].Segments)
        lines.insert(lines.end(), segment.begin(), segment.end());
    ASSERT_EQ(out.Waypoints.size(), 2u);
    ASSERT_EQ(out.Routes.size(), 2u);
    // The track's two segments return as one line of 2 + 1 = 3 points, so the break between them
    // does not survive an overlay file.
    ASSERT_EQ(out.Routes[1].Points.size(), 3u);
    std::vector<std::pair<TGpxPoint, TGpxPoint>> pairs;
    for (std::size_t i = 0; i < 2; ++i) pairs.emplace_back(out.Waypoints[i], in.Waypoints[i]);
    std::vector<TGpxPoint> outLines = out.Routes[0].Points;
    outLines.insert(outLines.end(), out.Routes[1].Points.begin(), out.Routes[1].Points.end());
    for (std::size_t i = 0; i < lines.size(); ++i) pairs.emplace_back(outLines[i], lines[i]);
    for (const auto& [got, want] : pairs) {
        // Compared without tolerance: a change in the eighth decimal fails, such as -0.00000001
        // coming back as 0.
        EXPECT_EQ(got.Latitude, want.Latitude);
        EXPECT_EQ(got.Longitude, want.Longitude);
    }
}

// FILE and TARGET stand for the names of the input and the target.
std::string WithNames(std::string text, const std::string& file, const std::string& target) {
    // Replaces the first occurrence of each mark and leaves a text without the mark unchanged.
    for (const auto& [mark, name] : {std::pair{"FILE", file}, std::pair{"TARGET", target}})
        if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, std::strlen(mark), name);
    return text;
}

// Each case must end with status 1, a message that names the input, and a target that still has
// its earlier content.
TEST(CliConvert, BadInputNamesFileAndLineAndLeavesTheTargetAsItWas) {
    struct TCase {
        const char* Legend;
        std::string Text;
        std::string Message;  // how the message begins
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    const TCase cases[] = {
        {"malformed XML", head + "<wpt lat=\"1\" lon=\"2\"><name>A</wpt>\n</gpx>\n",
         "Error in 'FILE', line 3: Opening and ending tag mismatch.\n"},
        {"missing lat", head + "<wpt lat=\"1\" lon=\"2\"/>\n<wpt lon=\"2\"/>\n</gpx>\n",
         "Error in 'FILE', line 4: <wpt> without lat\n"},
        {"lat 91", head + "<rte><rtept lat=\"91\" lon=\"2\"/></rte>\n</gpx>\n",
         "Error in 'FILE', line 3: lat=\"91\" in <rtept> is not between -90 and 90\n"},
        {"not GPX", "Waypoints\n48.1 11.5\n",
         "Error in 'FILE': neither an overlay file (it has no [Overlay] section) nor GPX\n"},
        {"overlay point symbol without its latitude", "[Symbol 1]\r\nTyp=6\r\nXKoord=11\r\n[Overlay]\r\nSymbols=1\r\n",
         "Error in 'FILE': Symbol 1 has no XKoord or no YKoord: GPX has no place for -999\n"},
        {"overlay polyline short of its points",
         "[Symbol 1]\r\nTyp=3\r\nPunkte=3\r\nXKoord0=11\r\nYKoord0=48\r\n[Overlay]\r\nSymbols=1\r\n",
         "Error in 'FILE': Symbol 1 lacks points 1, 2 of its Punkte=3: GPX has no place for -999\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TCliWorkspace w;
        // The input is called in.txt whether it holds GPX, an overlay or neither, so its name
        // gives no hint and the messages depend on the content.
        const std::string in = w.Path("in.txt"), target = w.Path("target.gpx");
        WriteFile(in, c.Text);
        WriteFile(target, "earlier content");
        const TCliRun run = w.Cli({"convert", in, target});
        EXPECT_EQ(run.ExitStatus, 1);
        // rfind with position 0 matches only at the very start, so this is a prefix test. The
        // expected texts end in a newline, which makes it cover the whole first line.
        EXPECT_EQ(run.Err.rfind("quillon-cli: " + WithNames(c.Message, in, target), 0), 0u) << run.Err;
        EXPECT_EQ(ReadFile(target), "earlier content");
        // Path("") is the workspace directory itself: a failed run must not leave its temporary
        // file there either.
        EXPECT_EQ(Leftovers(w.Path("")), std::vector<std::string>{});
    }
}

// "-" is standard input, for convert and upload alike; what is wrong with it names it.
TEST(CliConvert, DashReadsStandardInput) {
    TCliWorkspace w;
    const std::string golden = GoldenPath("download-product73.ovl");
    ASSERT_EQ(w.Cli({"convert", golden, w.Path("file.gpx")}).ExitStatus, 0);
    // The empty second argument keeps standard output collected in run.Out; the third is the file
    // fed to standard input.
    TCliRun run = w.Cli({"convert", "-", w.Path("piped.gpx")}, "", golden);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("piped.gpx")), ReadFile(w.Path("file.gpx")));
    run = w.Cli({"upload", "--dry-run", "-"}, "", golden);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // A dry run prints what it would do on standard output, which must not depend on whether the
    // overlay came from a pipe or a named file.
    EXPECT_EQ(run.Out, w.Cli({"upload", "--dry-run", golden}).Out);

    std::string binary;
    // Every byte value once, including NUL, which is why the text is built up by appending instead
    // of from a literal.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    WriteFile(w.Path("empty"), "");
    WriteFile(w.Path("binary"), binary);
    const std::string neither =
        "quillon-cli: Error in 'standard input': neither an overlay file (it has no [Overlay] section) nor GPX\n";
    // An empty input and a binary one get the same answer as any other unknown text. /dev/zero
    // never ends, so only the size limit can stop the reading.
    const std::pair<std::string, std::string> bad[] = {
        {w.Path("empty"), neither},
        {w.Path("binary"), neither},
        {"/dev/zero", "quillon-cli: 'standard input' is too large (more than 256 MB)\n"},
    };
    for (const auto& [input, message] : bad) {
        SCOPED_TRACE(input);
        // Both commands must give the same message for the same input, since the expected text is
        // shared.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"convert", "-", w.Path("out.gpx")}, {"upload", "--dry-run", "-"}}) {
            run = w.Cli(args, "", input);
            EXPECT_EQ(run.ExitStatus, 1);
            EXPECT_EQ(run.Err, message);
        }
        // Nothing was there before, so a failed conversion must not create the target, not even an
        // empty one.
        EXPECT_FALSE(std::filesystem::exists(w.Path("out.gpx")));
    }
}

// Wrong arguments give status 2, which sets them apart from the status 1 of bad input.
TEST(CliConvert, WrongUsageExitsWithTwoAndWritesNothing) {
    TCliWorkspace w;
    const std::string in = GoldenPath("upload.ovl"), out = w.Path("out.gpx");
    // In order: no target, one argument too many, an extension that names no format, an unknown
    // format, the format given twice, --format without its value, an option convert does not take,
    // "-" as the target, and a folder as the target. Standard input is accepted by convert,
    // standard output is not.
    const std::vector<std::vector<std::string>> cases = {
        {"convert", in},
        {"convert", in, out, out},
        {"convert", in, w.Path("out.txt")},
        {"convert", "--format", "kml", in, out},
        {"convert", "--format", "gpx", "--format=gpx", in, out},
        {"convert", in, out, "--format"},
        {"convert", "--port", "COM1", in, out},
        {"convert", "--format", "gpx", in, "-"},
        {"convert", "--format", "gpx", in, w.Path("")},
    };
    for (const std::vector<std::string>& args : cases) {
        // The arguments joined into one line, so that a failure tells which case it was.
        std::string shown;
        for (const std::string& a : args) shown += " " + a;
        const TCliRun run = w.Cli(args);
        EXPECT_EQ(run.ExitStatus, 2) << shown;
        // Only the program's prefix is checked here, as the wording differs from case to case.
        EXPECT_EQ(run.Err.rfind("quillon-cli: ", 0), 0u) << shown << "\n" << run.Err;
        EXPECT_FALSE(std::filesystem::exists(out)) << shown;
    }
    // Asking for help is no usage error: the text is expected on standard output, not on standard
    // error.
    const TCliRun help = w.Cli({"convert", "--help"});
    EXPECT_NE(help.Out.find("quillon-cli convert [--format gpx|overlay] IN OUT"), std::string::npos) << help.Out;
}

}  // namespace
