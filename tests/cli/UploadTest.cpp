// quillon-cli upload: what the receiver gets, packet by packet, and the plan of --dry-run.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"

namespace {

using nlohmann::json;

// One kind of receiver and what the same upload must leave in it: the packets as a golden file,
// and the routes as the simulator's record shows them.
struct TUploadCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    const char* Golden;
    json RouteNames;  // as the receiver stored them
    // Zeros for the receiver with a protocol array, although the upload asks for numbers from 7.
    json RouteNumbers;
};

class CliUploadPackets : public ::testing::TestWithParam<TUploadCase> {};

TEST_P(CliUploadPackets, ReceiverGetsExactlyThePlannedPackets) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim(GetParam().SimArgs)) << w.SimLog();
    const TCliRun run = w.Cli({"upload", "--port", w.Link(), "--route-number", "7", GoldenPath("upload.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The simulator is stopped before its record is read, and its exit status is checked, so a
    // simulator that failed is reported with its log instead of as a puzzling difference in the
    // JSON.
    ASSERT_EQ(w.StopSim(), 0) << w.SimLog();
    const json record = json::parse(ReadFile(w.RecordPath()));
    // The golden text pins down the packets themselves; the checks after it look at what the
    // receiver made of them, so a failure shows which side of the exchange changed.
    EXPECT_EQ(PacketLines(record), ReadFile(GoldenPath(GetParam().Golden)));
    EXPECT_EQ(record["errors"], json::array());
    EXPECT_EQ(record["completions"], json::array({7, 7, 7}));
    // Names and numbers are gathered over all routes and compared as whole arrays, so a missing,
    // additional or reordered route fails as well as a wrong value.
    json names = json::array(), numbers = json::array();
    for (const json& route : record["routes"]) {
        names.push_back(route["name"]);
        numbers.push_back(route["number"]);
    }
    EXPECT_EQ(names, GetParam().RouteNames);
    EXPECT_EQ(numbers, GetParam().RouteNumbers);
    EXPECT_NE(run.Err.find("Uploading ROUTE 001 (3 points)"), std::string::npos) << run.Err;
}

// Product 73 numbers its routes (D201): --route-number 7 numbers them 7 and 8.
INSTANTIATE_TEST_SUITE_P(Receivers, CliUploadPackets,
                         ::testing::Values(TUploadCase{"Product73",
                                                       {},
                                                       "upload-product73.packets",
                                                       json::array({"ROUTE 000", "ROUTE 001"}),
                                                       json::array({7, 8})},
                                           TUploadCase{"ProtocolArray", ProtocolArrayReceiver,
                                                       "upload-protocol-array.packets",
                                                       json::array({"ROUTE 000", "ROUTE 001"}), json::array({0, 0})}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CliUpload, DryRunPrintsThePlanAndNeedsNoPort) {
    TCliWorkspace w;
    // No simulator is started and no --port given; the plan has to come from the file alone.
    const TCliRun run = w.Cli({"upload", "--dry-run", GoldenPath("upload.ovl")});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, ReadFile(GoldenPath("upload.plan")));
    // The plan goes to standard output and notes go to standard error. This file needs none, so a
    // new warning or a changed name would show up here.
    EXPECT_EQ(run.Err, "");
}

// The file is planned before the port is opened: a bad one fails whatever the port.
TEST(CliUpload, FileErrorsEndWithStatusOneBeforeAnyTransfer) {
    TCliWorkspace w;
    // This file has a symbol but no [Overlay] section, which is what makes it neither kind of
    // file. The next one is a complete overlay whose only flaw is the decimal comma in XKoord.
    std::ofstream(w.Path("notes.txt")) << "[Symbol 1]\nTyp=6\n";
    std::ofstream(w.Path("comma.ovl")) << "[Overlay]\r\nSymbols=1\r\n[Symbol 1]\r\nTyp=6\r\nXKoord=8,5\r\nYKoord=1\r\n";
    // The two cases with --port name a device that does not exist, yet expect the message about
    // the plan: if the port were opened first, the error would be about the port. Two routes from
    // 255 would take 255 and 256, one more than a route number can be, and the run is refused as a
    // whole rather than sending the first route.
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"upload", "--dry-run", w.Path("missing.ovl")},
         "quillon-cli: Cannot open '" + w.Path("missing.ovl") + "': No such file or directory\n"},
        {{"upload", "--dry-run", w.Path("notes.txt")},
         "quillon-cli: Error in '" + w.Path("notes.txt") +
             "': neither an overlay file (it has no [Overlay] section) nor GPX\n"},
        {{"upload", "--port", w.Path("no-such-device"), "--route-number", "255", GoldenPath("upload.ovl")},
         "quillon-cli: 2 routes numbered from 255 would need numbers up to 256; a route number goes up to 255\n"},
        {{"upload", "--dry-run", w.Path("comma.ovl")},
         "quillon-cli: Error in '" + w.Path("comma.ovl") + "': '8,5' is not a valid floating point value\n"},
        {{"upload", "--port", w.Path("no-such-device"), w.Path("comma.ovl")},
         "quillon-cli: Error in '" + w.Path("comma.ovl") + "': '8,5' is not a valid floating point value\n"},
    };
    for (const auto& c : cases) {
        const TCliRun run = w.Cli(c.Args);
        EXPECT_EQ(run.ExitStatus, 1) << c.Args.back();
        EXPECT_EQ(run.Err, c.Message);
        // Even a dry run prints no part of the plan when the file has an error.
        EXPECT_EQ(run.Out, "");
    }
}

// GPX brings its own names, and its tracks go after the routes.
TEST(CliUpload, GpxUploadsWithItsOwnNames) {
    TCliWorkspace w;
    std::ofstream(w.Path("tour.gpx"))
        << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<wpt lat=\"47.5\" lon=\"11.25\"><name>Kirche</name></wpt>\n"
           "<rte><name>Runde</name><rtept lat=\"47.6\" lon=\"11.3\"><name>Start</name></rtept>"
           "<rtept lat=\"47.7\" lon=\"11.4\"><name>Ziel</name></rtept></rte>\n"
           "<trk><trkseg><trkpt lat=\"47\" lon=\"11\"/></trkseg></trk>\n</gpx>\n";
    // The dry run knows no receiver and plans for the shortest names, so waypoints and route
    // points come out in capitals. The route's own name stays "Runde", followed by its number of
    // points, and the unnamed track takes the name TRACK 000.
    const TCliRun dry = w.Cli({"upload", "--dry-run", w.Path("tour.gpx")});
    EXPECT_EQ(dry.ExitStatus, 0) << dry.Err;
    EXPECT_EQ(dry.Out,
              "KIRCHE 47.50000000 11.25000000\nRunde 2\nSTART 47.60000000 11.30000000\nZIEL 47.70000000 11.40000000\n"
              "TRACK 000 1\n47.00000000 11.00000000\n");

    ASSERT_TRUE(w.StartSim(ProtocolArrayReceiver)) << w.SimLog();
    const TCliRun run = w.Cli({"upload", "--port", w.Link(), w.Path("tour.gpx")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_EQ(w.StopSim(), 0) << w.SimLog();
    const json record = json::parse(ReadFile(w.RecordPath()));
    EXPECT_EQ(record["waypoints"][0]["name"], "Kirche");  // D108 keeps the case
    // The reverse of the dry run: for this receiver the route's name is put in capitals, while the
    // names of its points keep their case.
    EXPECT_EQ(record["routes"][0]["name"], "RUNDE");
    EXPECT_EQ(record["routes"][0]["points"][1]["name"], "Ziel");
}

// Waypoints whose names a six-character record would make one, a route through one of them, and
// an unnamed waypoint and route point, which take the upload's own names.
void WriteSummits(const std::string& path) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when the caller starts quillon-cli on it.
    std::ofstream(path)
        << "<?xml version=\"1.0\"?>\n"
           "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<wpt lat=\"47.1\" lon=\"11.1\"><name>Gipfelkreuz Nord</name></wpt>\n"
           "<wpt lat=\"47.2\" lon=\"11.2\"><name>Gipfelkreuz Süd</name></wpt>\n"
           "<wpt lat=\"47.3\" lon=\"11.3\"><name>Gipfelkreuz Nordost</name></wpt>\n"
           "<wpt lat=\"47.4\" lon=\"11.4\"><name>Alm</name></wpt>\n"
           "<wpt lat=\"47.5\" lon=\"11.5\"/>\n"
           "<rte><name>Runde</name><rtept lat=\"47.1\" lon=\"11.1\"><name>Gipfelkreuz Nord</name></rtept>"
           "<rtept lat=\"47.6\" lon=\"11.6\"/></rte>\n</gpx>\n";
}

// One line per changed name, in the order of the file. The route point that repeats "Gipfelkreuz
// Nord" adds no second line, and neither "Alm", sent as "ALM", nor the names made up for unnamed
// points are reported. Both tests below compare against this text, so a real upload and a dry run
// must agree.
const std::string SummitChanges =
    "quillon-cli: \"Gipfelkreuz Nord\" is sent as \"GPFLK1\"\n"
    "quillon-cli: \"Gipfelkreuz Süd\" is sent as \"GPFLKS\"\n"
    "quillon-cli: \"Gipfelkreuz Nordost\" is sent as \"GPFLK2\"\n";

// Product 73 holds six characters a name (D103): no name of the file overwrites another, the
// route still passes the waypoint it names, and the user learns each new name.
TEST(CliUpload, NamesCutToTheReceiverStayApart) {
    TCliWorkspace w;
    WriteSummits(w.Path("summits.gpx"));
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    // --quiet silences the progress but not the renaming, so the changes are all that standard
    // error holds.
    const TCliRun run = w.Cli({"upload", "--port", w.Link(), "--quiet", w.Path("summits.gpx")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, SummitChanges);
    ASSERT_EQ(w.StopSim(), 0) << w.SimLog();
    const json record = json::parse(ReadFile(w.RecordPath()));
    json waypoints = json::array(), routePoints = json::array();
    for (const json& waypoint : record["waypoints"]) waypoints.push_back(waypoint["name"]);
    for (const json& point : record["routes"][0]["points"]) routePoints.push_back(point["name"]);
    // Names made up for unnamed waypoints count from 0 by position: the fifth waypoint is WP0004.
    // In the same way the second point of the route is RP0001.
    EXPECT_EQ(waypoints, json::array({"GPFLK1", "GPFLKS", "GPFLK2", "ALM", "WP0004"}));
    // The first route point must carry the very name its waypoint was given. A name shortened
    // separately for the route could come out differently and point to another waypoint or to
    // none.
    EXPECT_EQ(routePoints, json::array({"GPFLK1", "RP0001"}));
}

// Without a receiver the dry run names for the shortest record there is, or the length given.
TEST(CliUpload, DryRunShowsTheNamesAsSent) {
    TCliWorkspace w;
    WriteSummits(w.Path("summits.gpx"));
    // Without --name-length the result is the same six-character names that the upload to Product
    // 73 sends.
    const TCliRun six = w.Cli({"upload", "--dry-run", w.Path("summits.gpx")});
    EXPECT_EQ(six.ExitStatus, 0) << six.Err;
    EXPECT_EQ(six.Out,
              "GPFLK1 47.10000000 11.10000000\nGPFLKS 47.20000000 11.20000000\nGPFLK2 47.30000000 11.30000000\n"
              "ALM 47.40000000 11.40000000\nWP0004 47.50000000 11.50000000\nRunde 2\n"
              "GPFLK1 47.10000000 11.10000000\nRP0001 47.60000000 11.60000000\n");
    EXPECT_EQ(six.Err, SummitChanges);

    // "Gipfelkreuz Nord" has exactly 16 characters and passes unchanged. "Gipfelkreuz Nordost" has
    // 19 and must lose three: the space and both vowels of the last word go, which leaves
    // "GipfelkreuzNrdst".
    const TCliRun sixteen = w.Cli({"upload", "--dry-run", "--name-length", "16", w.Path("summits.gpx")});
    EXPECT_EQ(sixteen.ExitStatus, 0) << sixteen.Err;
    EXPECT_EQ(sixteen.Out.substr(0, sixteen.Out.find('\n')), "Gipfelkreuz Nord 47.10000000 11.10000000");
    // In the terminal's UTF-8, not the receiver's Windows-1252.
    EXPECT_NE(sixteen.Out.find("\nGipfelkreuz S\u00fcd 47.20000000"), std::string::npos) << sixteen.Out;
    EXPECT_EQ(sixteen.Err, "quillon-cli: \"Gipfelkreuz Nordost\" is sent as \"GipfelkreuzNrdst\"\n");

    // The smallest length allowed still gives a plan as long as there are enough different single
    // characters for the names of the file.
    const TCliRun one = w.Cli({"upload", "--dry-run", "--name-length", "1", w.Path("summits.gpx")});
    EXPECT_EQ(one.ExitStatus, 0) << one.Err;
    EXPECT_EQ(one.Out.substr(0, one.Out.find('\n')), "1 47.10000000 11.10000000");

    // One character holds nine names: the tenth waypoint sends nothing at all.
    std::ofstream points(w.Path("points.gpx"));
    points << "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">";
    // The ten waypoints share one position and differ only in the last digit of their names, so
    // nothing but the names can make the run fail.
    for (int i = 0; i < 10; ++i) points << "<wpt lat=\"47\" lon=\"11\"><name>Punkt " << i << "</name></wpt>";
    points << "</gpx>\n";
    // This stream stays in scope, so it is closed by hand; otherwise the end of the file could
    // still be in its buffer when quillon-cli reads it.
    points.close();
    const TCliRun tooMany = w.Cli({"upload", "--dry-run", "--name-length", "1", w.Path("points.gpx")});
    EXPECT_EQ(tooMany.ExitStatus, 1);
    // The first nine could have been named, but all names are settled before the first line is
    // printed.
    EXPECT_EQ(tooMany.Out, "");
    EXPECT_EQ(tooMany.Err,
              "quillon-cli: Too many names of this upload shorten to \"P\" for each to get a name of its own in the "
              "receiver's 1 character\n");
}

TEST(CliUpload, PlanThatCannotBePrintedIsAnError) {
    TCliWorkspace w;
    // Standard output goes to /dev/full, where Linux fails writes as if the disk were full. Output
    // is buffered, so the failure may appear only on flushing; a program that did not check would
    // end with status 0 and a lost plan.
    const TCliRun run = w.Cli({"upload", "--dry-run", GoldenPath("upload.ovl")}, "/dev/full");
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Err, "quillon-cli: Cannot write the plan to standard output\n");
}

}  // namespace
