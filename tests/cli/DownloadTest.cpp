// quillon-cli download against a simulated receiver: the exact file, and every way a run ends early.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "ScriptedReceiver.h"

namespace {

using namespace std::chrono_literals;

const std::string EmptyOverlay = "[Overlay]\r\nSymbols=0\r\n";
const std::string InitTimeoutText =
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
    EXPECT_TRUE(run.Out.empty());
}

INSTANTIATE_TEST_SUITE_P(Receivers, CliDownloadGolden,
                         ::testing::Values(TDownloadCase{"Product73", {}, "download-product73.ovl", "GPS ID: 73\n"},
                                           TDownloadCase{"ProtocolArray", ProtocolArrayReceiver,
                                                         "download-protocol-array.ovl", "GPS ID: 999\n"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CliDownload, QuietPrintsNothingWhenAllGoesWell) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--quiet", "--port", w.Link(), w.Path("out.ovl")});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
}

// COMn leads to the device that the settings name under Ports/COMn.
TEST(CliDownload, ComPortNameLeadsToTheDeviceOfTheSettings) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({})) << w.SimLog();
    std::filesystem::create_directories(w.Path("config/Meridane"));
    std::ofstream(w.Path("config/Meridane/Quillon.conf")) << "[Ports]\nCOM3=" << w.Link() << "\n";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", w.Path("config").c_str(), 1);
    const TCliRun run = w.Cli({"download", "--port", "com3", w.Path("out.ovl")});
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
}

TEST(CliDownload, SilentReceiverTimesOutWithTheClosingSectionAfterAskingAgainAndAgain) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--silent"})) << w.SimLog();
    const auto started = std::chrono::steady_clock::now();
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--timeout", "8", w.Path("out.ovl")});
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.ExitStatus, 3) << run.Err;
    EXPECT_GE(took, 8s);
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), EmptyOverlay);
    // Asked after 1 to 2 s and again 5 s later, each answered OK within the same transfer.
    EXPECT_EQ(Occurrences(run.Err, InitTimeoutText), 2) << run.Err;
    EXPECT_EQ(Occurrences(run.Err, "Downloading"), 1) << run.Err;
    EXPECT_NE(run.Err.find("quillon-cli: no valid packet from the receiver"), std::string::npos) << run.Err;
}

TEST(CliDownload, NmeaTextIsNoAnswer) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--nmea"})) << w.SimLog();
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--timeout", "3", w.Path("out.ovl")});
    EXPECT_EQ(run.ExitStatus, 3) << run.Err;
    EXPECT_GE(Occurrences(run.Err, InitTimeoutText), 1) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), EmptyOverlay);
}

TEST(CliDownload, SigtermCancelsAndStillClosesTheFile) {
    TCliWorkspace w;
    ASSERT_TRUE(w.StartSim({"--silent"})) << w.SimLog();
    const std::string file = w.Path("out.ovl");
    TChildProcess cli({CliPath(), "download", "--port", w.Link(), file}, w.Path("cli.err"));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(cli.Terminate(10s), 3) << ReadFile(w.Path("cli.err"));
    EXPECT_EQ(ReadFile(file), EmptyOverlay);
    EXPECT_NE(ReadFile(w.Path("cli.err")).find("quillon-cli: cancelled"), std::string::npos);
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

// A waypoint record too short for the receiver's D103 format: the engine reports "Short
// Packet", and the run ends there with what was written so far.
TEST(CliDownload, RecordFormatErrorEndsTheRun) {
    TCliWorkspace w;
    TScriptedReceiver receiver(w.Link(), [](const TGarPacket& p) -> std::vector<TGarPacket> {
        if (p.PacketId == Pid::Ack) return {};
        std::vector<TGarPacket> answer{AckOf(p.PacketId)};
        if (p.PacketId == Pid::ProductRqst)
            answer.push_back({Pid::ProductData, U16Data(73) + U16Data(310) + std::string("SHORT", 6)});
        if (p.PacketId == Pid::CommandData && p.Data == U16Data(Cmnd::TransferWpt))
            answer.insert(answer.end(), {{Pid::Records, U16Data(1)}, {Pid::WptData, "WP1"}});
        return answer;
    });
    const TCliRun run = w.Cli({"download", "--port", w.Link(), "--timeout", "20", w.Path("out.ovl")});
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_NE(run.Err.find("quillon-cli: Short Packet"), std::string::npos) << run.Err;
    EXPECT_EQ(Occurrences(run.Err, "Downloading"), 1) << run.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), EmptyOverlay);
}

}  // namespace
