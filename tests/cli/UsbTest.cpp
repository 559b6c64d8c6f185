// quillon-cli and GPSBabel against garmin-sim's USB receiver on a umockdev testbed: the same
// files and packets as on the serial line, long packets, the zero-length packet after a
// multiple of the packet size, and the receiver's faults with their messages.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "GpxFile.h"

namespace {

using nlohmann::json;

// One kind of receiver with the golden files of the serial tests. USB has none of its own, so a
// difference between the two links fails here.
struct TUsbReceiverCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    const char* DownloadGolden;
    const char* UploadGolden;
};

class CliUsbReceiver : public ::testing::TestWithParam<TUsbReceiverCase> {};

// The overlay file of the serial line's golden download, and the GPX file the serial line gives.
TEST_P(CliUsbReceiver, DownloadsExactlyWhatTheSerialLineGives) {
    // The serial download comes first and is the reference for the GPX file, which has no golden
    // file. Each simulator gets a workspace of its own and the same arguments, so both receivers
    // hold the same data.
    TCliWorkspace serial;
    ASSERT_TRUE(serial.StartSim(GetParam().SimArgs)) << serial.SimLog();
    ASSERT_EQ(serial.Cli({"download", "-q", "--port", serial.Link(), serial.Path("serial.gpx")}).ExitStatus, 0);

    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim(GetParam().SimArgs)) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--port", "usb:", w.Path("out.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath(GetParam().DownloadGolden)));
    EXPECT_NE(run.Err.find("Saved 6 waypoints, 2 routes and "), std::string::npos) << run.Err;
    // "usb:" above and "usb:0" here mean the same first receiver. The second run also shows that
    // the simulator can be opened again after a complete download.
    ASSERT_EQ(w.Cli({"download", "-q", "--port", "usb:0", w.Path("usb.gpx")}).ExitStatus, 0);
    EXPECT_EQ(ReadFile(w.Path("usb.gpx")), ReadFile(serial.Path("serial.gpx")));
}

TEST_P(CliUsbReceiver, UploadsExactlyThePacketsOfTheSerialLine) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim(GetParam().SimArgs)) << w.SimLog();
    const TCliRun run = w.Cli({"upload", "--port", "usb:", "--route-number", "7", GoldenPath("upload.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_EQ(w.StopSim(), 0) << w.SimLog();
    const json record = json::parse(ReadFile(w.RecordPath()));
    // The record holds the application's packets without the framing of the link, which is why the
    // golden file of the serial line fits here unchanged.
    EXPECT_EQ(PacketLines(record), ReadFile(GoldenPath(GetParam().UploadGolden)));
    EXPECT_EQ(record["errors"], json::array());
    EXPECT_EQ(record["completions"], json::array({7, 7, 7}));
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, CliUsbReceiver,
    ::testing::Values(TUsbReceiverCase{"Product73", {}, "download-product73.ovl", "upload-product73.packets"},
                      TUsbReceiverCase{"ProtocolArray", ProtocolArrayReceiver, "download-protocol-array.ovl",
                                       "upload-protocol-array.packets"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Product data of more than 255 bytes: a serial line could not carry it.
TEST(CliUsb, TakesProductDataLongerThan255Bytes) {
    TCliWorkspace w;
    const std::string description(600, 'D');
    ASSERT_TRUE(w.StartUsbSim({"--description", description})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--port", "usb:", w.Path("out.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The newline after the description matters: a text cut short at 255 bytes, or one with
    // additional bytes at its end, would not match.
    EXPECT_NE(run.Err.find("Name: " + description + "\n"), std::string::npos) << run.Err;
    // The waypoints and routes after the long packet must still come out as in the ordinary
    // download.
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
}

// A D108 record of 116 bytes is a transfer of 128: without the zero-length packet after it the
// receiver would take the next packet as part of it.
TEST(CliUsb, AnUploadPacketOfAMultipleOf64BytesArrivesWhole) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim(ProtocolArrayReceiver)) << w.SimLog();
    // That makes 48 + 5 + 59 + 4 = 116 bytes. With the 12-byte header of a USB packet the transfer
    // is 128, exactly two packets of 64, so no short packet marks its end. Changing the name or
    // the comment by a single character takes the case away.
    const std::string comment(58, 'C');  // 48 fixed bytes, name 4 + 1, comment 58 + 1, four empty strings
    std::ofstream(w.Path("long.gpx")) << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                                         "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                      << "<wpt lat=\"48.1\" lon=\"11.5\"><name>LONG</name><cmt>" << comment
                                      << "</cmt></wpt>\n"
                                      << "<wpt lat=\"48.2\" lon=\"11.6\"><name>NEXT</name></wpt>\n</gpx>\n";
    const TCliRun run = w.Cli({"upload", "--port", "usb:", w.Path("long.gpx")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_EQ(w.StopSim(), 0) << w.SimLog();
    const json record = json::parse(ReadFile(w.RecordPath()));
    // Makes sure the record really had the critical size; if its layout changed, the test could
    // pass without reaching the case it is for. The data is recorded in hex, two digits a byte,
    // hence 232 characters.
    bool sized = false;
    for (const json& p : record["packets"])
        sized = sized || (p["id"] == 35 && p["data"].get<std::string>().size() == 2 * 116);
    EXPECT_TRUE(sized) << PacketLines(record);
    ASSERT_EQ(record["waypoints"].size(), 2u);
    EXPECT_EQ(record["waypoints"][0]["comment"], comment);
    // The second waypoint is the one that would be swallowed by the first, so its arrival under
    // its own name shows that the border between the transfers held.
    EXPECT_EQ(record["waypoints"][1]["name"], "NEXT");
    EXPECT_EQ(record["errors"], json::array());
}

TEST(CliUsb, PortsListsTheReceiverWithWhatItSaysOfItself) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim(ProtocolArrayReceiver)) << w.SimLog();
    const TCliRun run = w.Cli({"ports"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The newline at the front ties the heading to the start of a line; whatever serial devices
    // the machine lists before it do not matter.
    EXPECT_NE(run.Out.find("\nGarmin USB receivers (--port usb:N):\n"
                           "usb:0  bus 1, address 2  Quillon simulated receiver  unit id 3456789012\n"),
              std::string::npos)
        << run.Out;
}

// The trace of a USB run holds the session's packets beside the application's.
TEST(CliUsb, TracesEveryPacketBothWays) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim({})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "-q", "--port", "usb:", "--trace", w.Path("trace.txt"), w.Path("out.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string trace = ReadFile(w.Path("trace.txt"));
    // '>' marks packets to the receiver and '<' those from it. The lines that end in "usb layer 0"
    // belong to the session, the others to the application. The answer to the session's start
    // carries the unit id, low byte first: 14 6a 0a ce is 0xCE0A6A14, or 3456789012, the number
    // that "ports" shows. Each line is searched for by itself, so their order is not checked.
    for (const char* line : {" > 5 - usb layer 0\n", " < 6 146a0ace usb layer 0\n", " > 254 0000\n",
                             " < 2 - usb layer 0\n", " < 12 0600\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << line << trace;
}

TEST(CliUsb, BaudIsIgnoredWithANote) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim({})) << w.SimLog();
    // An option without meaning on USB is no usage error: the run ends with 0, leaves a note and
    // saves the complete file.
    const TCliRun run = w.Cli({"download", "--port", "usb:", "--baud", "115200", w.Path("out.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Err.find("--baud is ignored on USB"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
}

// One fault of the simulated receiver, the port asked for, and what the user must be left with:
// the message and the state of a file that was there before.
struct TFaultCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    const char* Port;
    std::vector<std::string> Message;  // parts of the message on standard error
    bool KeepsOldFile;                 // nothing arrived: the user's file stays as it was
};

class CliUsbFault : public ::testing::TestWithParam<TFaultCase> {};

// Each fault ends the run with exit status 1 and a message that says what to do; the user's file
// is replaced only by one that holds what arrived, with its closing section.
TEST_P(CliUsbFault, EndsWithAMessageAndLosesNothing) {
    const TFaultCase& c = GetParam();
    TCliWorkspace w;
    ASSERT_TRUE(w.StartUsbSim(c.SimArgs)) << w.SimLog();
    const std::string file = w.Path("tour.ovl");
    // A valid overlay without symbols. Since it has no [Symbol 1], finding that section later
    // proves that the file was replaced.
    const std::string old = "[Overlay]\r\nSymbols=0\r\n";
    std::ofstream(file) << old;
    const TCliRun run = w.Cli({"download", "--port", c.Port, file});
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    // Each part is looked for separately, so the words between them may change as long as the
    // advice itself stays.
    for (const std::string& part : c.Message) EXPECT_NE(run.Err.find(part), std::string::npos) << run.Err;
    const std::string now = ReadFile(file);
    if (c.KeepsOldFile) {
        EXPECT_EQ(now, old);
    } else {
        EXPECT_NE(now.find("[Symbol 1]"), std::string::npos) << now;
        // The closing section must be there even though the transfer broke off, since a file
        // without [Overlay] is not accepted as an overlay when read again.
        EXPECT_NE(now.find("[Overlay]\r\nSymbols="), std::string::npos) << now;
    }
    // Checked for every fault, whether the file was replaced or kept: nothing else may remain in
    // the workspace.
    EXPECT_EQ(Leftovers(w.Path("")), std::vector<std::string>{});
}

// The two unplugged cases expect the same message and differ only in the moment: after 1 nothing
// has arrived and the old file stays, after 5 there is something to keep and it is replaced. In
// the last case one receiver is connected, so usb:1 asks for a second one that is not there.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliUsbFault,
    ::testing::Values(TFaultCase{"KernelDriver",
                                 {"--kernel-driver"},
                                 "usb:",
                                 {"Cannot open usb:0 (bus 1, address 2): the kernel's garmin_gps driver holds it",
                                  "serial port /dev/ttyUSB0", "sudo modprobe -r garmin_gps", "blacklist garmin_gps"},
                                 true},
                      TFaultCase{"NoSession",
                                 {"--no-session"},
                                 "usb:",
                                 {"The USB receiver does not answer Start Session; switch it off and on again"},
                                 true},
                      TFaultCase{"UnpluggedBeforeAnything",
                                 {"--unplug-after", "1"},
                                 "usb:",
                                 {"Lost usb:0 (bus 1, address 2): the receiver was unplugged"},
                                 true},
                      TFaultCase{"UnpluggedMidTransfer",
                                 {"--unplug-after", "5"},
                                 "usb:",
                                 {"Lost usb:0 (bus 1, address 2): the receiver was unplugged"},
                                 false},
                      TFaultCase{
                          "NoSuchReceiver",
                          {},
                          "usb:1",
                          {"Cannot open usb:1: there is no such Garmin USB receiver (1 connected; usb: or usb:0 is the "
                           "first)"},
                          true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Runs GPSBabel against the simulator of the workspace W, with its messages kept for the checks.
class CliUsbGpsBabel : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing GPSBabel is
        // reported as a failure with this hint and not passed over. CMake leaves a value with
        // NOTFOUND when it cannot find a program.
        ASSERT_FALSE(GpsBabelProgram().empty() || GpsBabelProgram().find("NOTFOUND") != std::string::npos)
            << "gpsbabel not found; scripts/setup.sh installs it";
    }
    // Puts the program in front of the arguments, runs it where it sees the simulated USB receiver
    // and returns its exit status. Log is replaced on each call, so it holds the error output of
    // the latest run; the checks below print it when the status is not 0.
    int Babel(const std::vector<std::string>& args) {
        std::vector<std::string> argv{GpsBabelProgram()};
        argv.insert(argv.end(), args.begin(), args.end());
        const int status = W.RunWithUsb(argv, W.Path("babel.out"));
        Log = ReadFile(W.Path("babel.out.err"));
        return status;
    }
    TCliWorkspace W;
    std::string Log;
};

// GPSBabel's own Garmin USB client downloads all of the receiver's data and uploads into it:
// the simulated receiver behaves as a real one does.
TEST_F(CliUsbGpsBabel, DownloadsAndUploadsCompletely) {
    TCliWorkspace serial;
    ASSERT_TRUE(serial.StartSim(ProtocolArrayReceiver)) << serial.SimLog();
    ASSERT_EQ(serial.Cli({"download", "-q", "--port", serial.Link(), serial.Path("serial.gpx")}).ExitStatus, 0);
    // The reference is what quillon-cli reads over the serial line from a simulator with the same
    // data. Both GPX files go through the same parser, so differences in how the two programs
    // write XML do not count.
    const TGpxFile want = ParseGpx(ReadFile(serial.Path("serial.gpx")));

    ASSERT_TRUE(W.StartUsbSim(ProtocolArrayReceiver)) << W.SimLog();
    ASSERT_EQ(Babel({"-w", "-r", "-t", "-i", "garmin", "-f", "usb:", "-o", "gpx", "-F", W.Path("babel.gpx")}), 0)
        << Log;
    const TGpxFile got = ParseGpx(ReadFile(W.Path("babel.gpx")));
    // Fatal, because the loop after it uses the same index in both lists; the routes are handled
    // in the same way.
    ASSERT_EQ(got.Waypoints.size(), want.Waypoints.size());
    for (std::size_t i = 0; i < got.Waypoints.size(); ++i) EXPECT_EQ(got.Waypoints[i].Name, want.Waypoints[i].Name);
    ASSERT_EQ(got.Routes.size(), want.Routes.size());
    for (std::size_t i = 0; i < got.Routes.size(); ++i)
        EXPECT_EQ(got.Routes[i].Points.size(), want.Routes[i].Points.size());
    // Points are summed over all tracks and segments, so the two programs may divide a track
    // differently as long as no point is lost or added.
    std::size_t gotPoints = 0, wantPoints = 0;
    for (const TGpxTrack& t : got.Tracks)
        for (const auto& segment : t.Segments) gotPoints += segment.size();
    for (const TGpxTrack& t : want.Tracks)
        for (const auto& segment : t.Segments) wantPoints += segment.size();
    EXPECT_EQ(gotPoints, wantPoints);

    // Goes into the simulator that is still running from the download. There is no -t this time,
    // so only waypoints and routes are sent, and only those are checked in the record.
    ASSERT_EQ(Babel({"-w", "-r", "-i", "gpx", "-f", serial.Path("serial.gpx"), "-o", "garmin", "-F", "usb:"}), 0)
        << Log;
    // The simulator ends before its record is read, as in the other tests; after this no further
    // Babel call can reach it.
    ASSERT_EQ(W.StopSim(), 0) << W.SimLog();
    const json record = json::parse(ReadFile(W.RecordPath()));
    ASSERT_EQ(record["waypoints"].size(), want.Waypoints.size());
    EXPECT_EQ(record["waypoints"][0]["name"], want.Waypoints[0].Name);
    EXPECT_EQ(record["routes"].size(), want.Routes.size());
    EXPECT_EQ(record["errors"], json::array());
}

}  // namespace
