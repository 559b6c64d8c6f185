// quillon-cli download against a simulated receiver: the exact file, and every way a run ends early.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace {

using namespace std::chrono_literals;

const std::string KeepTryingText =
    "The receiver does not answer.\n  Switch the receiver to Garmin mode (interface GARMIN); asking again.";

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct TDownloadCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    const char* Golden;
    const char* Identification;
    const char* Saved;  // what was saved, as the last line of standard error says
};

class CliDownloadGolden : public ::testing::TestWithParam<TDownloadCase> {};

TEST_P(CliDownloadGolden, WritesExactlyTheExpectedFile) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim(GetParam().SimArgs)) << w.SimLog();
    const std::string file = w.Path("out.ovl");
    std::ofstream(file) << std::string(5000, 'x');  // a longer old file leaves nothing behind
    const TCliRun run = w.Cli({"download", "--port", w.Link(), file});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(file), ReadFile(GoldenPath(GetParam().Golden)));
    EXPECT_NE(run.Err.find(GetParam().Identification), std::string::npos) << run.Err;
    // Standard error is a file here: plain progress lines, no bar redrawn in place.
    EXPECT_NE(run.Err.find("\n  6/6\n"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\r'), std::string::npos);
    EXPECT_EQ(run.Err.substr(run.Err.rfind('\n', run.Err.size() - 2) + 1),
              std::string(GetParam().Saved) + " to " + file + "\n");
    EXPECT_TRUE(run.Out.empty());
}

INSTANTIATE_TEST_SUITE_P(Receivers, CliDownloadGolden,
                         ::testing::Values(TDownloadCase{"Product73",
                                                         {},
                                                         "download-product73.ovl",
                                                         "GPS ID: 73\n",
                                                         "Saved 6 waypoints, 2 routes and 1 track"},
                                           TDownloadCase{"ProtocolArray", ProtocolArrayReceiver,
                                                         "download-protocol-array.ovl", "GPS ID: 999\n",
                                                         "Saved 6 waypoints, 2 routes and 2 tracks"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TBadLineCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    bool Resends;  // the receiver had to send packets again
};

class CliDownloadOverABadLine : public ::testing::TestWithParam<TBadLineCase> {};

// Whatever the line does, the file is the one a clean line gives: nothing doubled, nothing
// missing, and the run says it completed.
TEST_P(CliDownloadOverABadLine, GivesTheSameFileAsACleanLine) {
    TCliWorkspace w;
    std::vector<std::string> args = GetParam().SimArgs;
    args.push_back("--verbose");
    ASSERT_TRUE(w.StartSim(args)) << w.SimLog();
    const std::string file = w.Path("out.ovl");
    const TCliRun run = w.Cli({"download", "--port", w.Link(), file});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(file), ReadFile(GoldenPath("download-product73.ovl")));
    EXPECT_NE(run.Err.find("Saved 6 waypoints, 2 routes and 1 track to "), std::string::npos) << run.Err;
    w.StopSim();
    EXPECT_EQ(w.SimLog().find(" (again)") != std::string::npos, GetParam().Resends) << w.SimLog();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliDownloadOverABadLine,
    ::testing::Values(TBadLineCase{"LostAcknowledgements", {"--lose-acks", "0.1", "--seed", "4"}, true},
                      TBadLineCase{"FramingDamage", {"--corrupt", "0.003", "--seed", "2"}, true},
                      TBadLineCase{"PayloadDamage", {"--corrupt-payload", "0.01", "--seed", "3"}, true},
                      TBadLineCase{"DollarBetweenFrames", {"--dollar", "0.5"}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CliDownload, QuietPrintsNothingWhenAllGoesWell) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--quiet", "--port", w.Link(), w.Path("out.ovl")});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
}

// "-" is standard output, in GPX: the same bytes a GPX file gets, and no file named "-".
TEST(CliDownload, DashWritesGpxToStandardOutput) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    ASSERT_EQ(w.Cli({"download", "--quiet", "--port", w.Link(), w.Path("out.gpx")}).ExitStatus, 0);
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "-"}, w.Path("stdout.gpx"));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("stdout.gpx")), ReadFile(w.Path("out.gpx")));
    EXPECT_NE(run.Err.find("Saved 6 waypoints, 2 routes and 1 track to standard output\n"), std::string::npos)
        << run.Err;
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// Only the kinds asked for are asked of the receiver, and the file holds only those.
TEST(CliDownload, KindsGivenAreTheOnlyOnesDownloaded) {
    const struct TCase {
        std::vector<std::string> Kinds;
        const char* Saved;
        const char* Commands;  // the transfer commands the receiver got, in order
    } cases[] = {
        {{}, "Saved 6 waypoints, 2 routes and 1 track", "7 4 6 "},
        {{"--waypoints"}, "Saved 6 waypoints, 0 routes and 0 tracks", "7 "},
        {{"-r", "--tracks"}, "Saved 0 waypoints, 2 routes and 1 track", "4 6 "},
        {{"-t", "-t"}, "Saved 0 waypoints, 0 routes and 1 track", "6 "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Saved);
        TCliWorkspace w;
        ASSERT_TRUE(w.StartSim({"--verbose"})) << w.SimLog();
        std::vector<std::string> args{"download", "--port", w.Link(), w.Path("out.gpx")};
        args.insert(args.end(), c.Kinds.begin(), c.Kinds.end());
        const TCliRun run = w.Cli(args);
        EXPECT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_NE(run.Err.find(c.Saved), std::string::npos) << run.Err;
        // Each part identifies the receiver again; the user is told once.
        EXPECT_EQ(Occurrences(run.Err, "GPS ID: 73"), 1) << run.Err;
        ASSERT_EQ(w.StopSim(), 0);
        std::string commands;
        std::istringstream log(w.SimLog());
        for (std::string line; std::getline(log, line);)
            if (line.starts_with("<- 10 (2): ") && line.substr(11) != "00 00" && line.substr(11) != "3A 00")
                commands += std::to_string(std::stoi(line.substr(11, 2), nullptr, 16)) + " ";
        EXPECT_EQ(commands, c.Commands);
    }
}

// COMn leads to the device that the settings name under Ports/COMn.
TEST(CliDownload, ComPortNameLeadsToTheDeviceOfTheSettings) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    const std::string conf = "[Ports]\nCOM3=" + w.Link() + "\nCOM4=" + w.Path("none") + "\n";
    const TCliRun run = w.CliWithSettings(conf, {"download", "--port", "com3", w.Path("out.ovl")});
    // Messages name the port as the user knows it, beside its device.
    const TCliRun missing = w.CliWithSettings(conf, {"download", "--port", "COM4", w.Path("other.ovl")});
    EXPECT_EQ(missing.Err, "quillon-cli: Cannot open COM4 (" + w.Path("none") + "): not present\n");
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
}

TEST(CliDownload, SilentReceiverTimesOutAfterAskingAgainAndAgainAndLeavesTheFileAsItWas) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--silent"})) << w.SimLog();
    const std::string file = w.Path("out.ovl");
    WriteFile(file, ReadFile(GoldenPath("download-protocol-array.ovl")));  // the user's earlier download
    const auto started = std::chrono::steady_clock::now();
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--timeout", "8", file});
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.ExitStatus, 3) << run.Err;
    EXPECT_GE(took, 8s);
    EXPECT_EQ(ReadFile(file), ReadFile(GoldenPath("download-protocol-array.ovl")));
    EXPECT_EQ(Leftovers(w.Path("")), std::vector<std::string>{});
    EXPECT_NE(run.Err.find("Nothing received: " + file + " left as it was\n"), std::string::npos) << run.Err;
    // Asked after 1 to 2 s and again 5 s later, each answered OK within the same transfer.
    EXPECT_EQ(Occurrences(run.Err, KeepTryingText), 2) << run.Err;
    EXPECT_EQ(Occurrences(run.Err, "Downloading"), 1) << run.Err;
    EXPECT_NE(run.Err.find("quillon-cli: no valid packet from the receiver"), std::string::npos) << run.Err;
}

TEST(CliDownload, NmeaTextIsNoAnswer) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--nmea"})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--timeout", "3", w.Path("out.ovl")});
    EXPECT_EQ(run.ExitStatus, 3) << run.Err;
    EXPECT_GE(Occurrences(run.Err, KeepTryingText), 1) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(w.Path("out.ovl")));
}

// Ctrl-C in the middle of the waypoints: what arrived is saved, the receiver is told to stop,
// and the next run identifies it at once and gets everything.
TEST(CliDownload, CancelThenASecondRun) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--pace"})) << w.SimLog();
    const std::string file = w.Path("out.ovl");
    {
        TChildProcess cli({CliPath(), "download", "--port", w.Link(), file}, w.Path("cli.err"));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (ReadFile(w.Path("cli.err")).find("  1/6\n") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(cli.Terminate(10s), 3) << ReadFile(w.Path("cli.err"));
    }
    const std::string first = ReadFile(w.Path("cli.err"));
    EXPECT_NE(first.find("quillon-cli: cancelled"), std::string::npos) << first;
    EXPECT_EQ(first.find("Downloading routes"), std::string::npos) << first;
    const TCliRun second = w.Cli({"download", "--port", w.Link(), file});
    EXPECT_EQ(second.ExitStatus, 0) << second.Err;
    EXPECT_EQ(Occurrences(second.Err, KeepTryingText), 0) << second.Err;
    EXPECT_EQ(ReadFile(file), ReadFile(GoldenPath("download-product73.ovl")));
}

// A unit without a track log: tracks are not asked for, the rest is saved, and the run counts as
// complete.
TEST(CliDownload, ReceiverWithoutTracks) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--protocols", "P000,L001,A010,A100,D108,A201,D202,D108,D210"})) << w.SimLog();
    const std::string file = w.Path("out.ovl");
    const TCliRun run = w.Cli({"download", "--port", w.Link(), file});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Err.find("The receiver has no track protocol: no tracks asked for\n"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("Saved 6 waypoints, 2 routes and 0 tracks to "), std::string::npos) << run.Err;
    const std::string golden = ReadFile(GoldenPath("download-protocol-array.ovl"));
    EXPECT_EQ(ReadFile(file), golden.substr(0, golden.find("[Symbol 9]")) + "[Overlay]\r\nSymbols=8\r\n");
}

TEST(CliDownload, FullDiskStopsWithTheFileNamed) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "/dev/full"});
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_NE(run.Err.find("quillon-cli: "), std::string::npos);
    EXPECT_NE(run.Err.find("/dev/full"), std::string::npos) << run.Err;
}

TEST(CliDownload, UnopenablePortLeavesAnExistingFileAlone) {
    TCliWorkspace w;
    const std::string file = w.Path("keep.ovl");
    std::ofstream(file) << "old";
    const TCliRun run = w.Cli({"download", "--port", w.Path("no-such-device"), file});
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_EQ(run.Err.rfind("quillon-cli: ", 0), 0u) << run.Err;
    EXPECT_EQ(ReadFile(file), "old");
}

// The second record of every download is too short for its format, or the third is announced
// but never sent: each is named, everything else is saved, and the run ends with 1.
TEST(CliDownload, RecordsLeftOutOrMissingAreNamed) {
    struct TCase {
        std::vector<std::string> SimArgs;
        std::string Before, After;  // of the kind, in the line about each download
        std::string Message;
    };
    const TCase cases[] = {
        {{"--short-record", "2"},
         "Left out ",
         " record 2: Short Packet",
         "3 records could not be read and were left out"},
        {{"--drop-record", "3"},
         "Missing 1 ",
         " record that the receiver announced",
         "records the receiver announced did not arrive"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.SimArgs[0]);
        TCliWorkspace w;
        ASSERT_TRUE(w.StartSim(c.SimArgs)) << w.SimLog();
        const std::string file = w.Path("out.ovl");
        const TCliRun run = w.Cli({"download", "--port", w.Link(), file});
        EXPECT_EQ(run.ExitStatus, 1) << run.Err;
        for (const char* kind : {"waypoint", "route", "track"})
            EXPECT_NE(run.Err.find(c.Before + kind + c.After + "\n"), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("Saved 5 waypoints, 2 routes and 1 track to " + file + "\n"), std::string::npos)
            << run.Err;
        EXPECT_NE(run.Err.find("quillon-cli: " + c.Message + "\n"), std::string::npos) << run.Err;
        const std::string text = ReadFile(file);
        EXPECT_EQ(text.substr(text.size() - 22), "[Overlay]\r\nSymbols=8\r\n");
    }
}

// The trace of a whole download: one line per packet both ways, acknowledgements included, in
// the order they crossed the line, with times that never go back.
TEST(CliDownload, TraceHoldsEveryPacketBothWays) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    const std::string trace = w.Path("trace.txt");
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--trace", trace, w.Path("out.ovl")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    std::istringstream lines(ReadFile(trace));
    std::vector<std::string> packets;  // direction and id
    double last = 0.0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        double seconds = -1.0;
        std::string direction, id, data;
        fields >> seconds >> direction >> id >> data;
        EXPECT_GE(seconds, last) << line;
        last = seconds;
        EXPECT_FALSE(data.empty()) << line;
        packets.push_back(direction + id);
    }
    ASSERT_GE(packets.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(packets.begin(), packets.begin() + 4),
              (std::vector<std::string>{">254", "<6", "<255", ">6"}));
    // Every packet of the receiver's but its ACKs got one of ours, and the other way round.
    const auto count = [&](const std::string& packet) { return std::count(packets.begin(), packets.end(), packet); };
    EXPECT_EQ(count(">6"), static_cast<long>(packets.size()) / 2 - count("<6"));
    EXPECT_EQ(count("<35"), 6);
    EXPECT_EQ(count("<34"), 20);
}

// A trace that cannot be written: nothing is sent, and the message names the file and the reason.
TEST(CliDownload, TraceThatCannotBeWrittenStartsNothing) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    const std::string trace = w.Path("no/such/folder/trace.txt");
    const std::string file = w.Path("keep.ovl");
    std::ofstream(file) << "old";
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--trace", trace, file});
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_EQ(run.Err, "quillon-cli: Cannot create '" + trace + "': No such file or directory\n");
    EXPECT_EQ(ReadFile(file), "old");
}

}  // namespace
