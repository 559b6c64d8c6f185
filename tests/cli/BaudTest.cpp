// quillon-cli --baud against garmin-sim: the line goes to the rate the receiver offers, the
// transfers complete, and the receiver is left at 9600.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"

namespace {

struct TBaudCase {
    const char* Name;
    std::vector<std::string> SimArgs;
    const char* Note;
    const char* ReceiverAt;  // the receiver's own word on the rate it took; empty when none
};

class CliBaud : public ::testing::TestWithParam<TBaudCase> {};

TEST_P(CliBaud, DownloadsAndUploadsCompletelyAndLeavesTheReceiverAtNineThousandSixHundred) {
    TCliWorkspace w;
    std::vector<std::string> simArgs{"--verbose"};
    simArgs.insert(simArgs.end(), GetParam().SimArgs.begin(), GetParam().SimArgs.end());
    ASSERT_TRUE(w.StartSim(simArgs)) << w.SimLog();
    const TCliRun download = w.Cli({"download", "--port", w.Link(), "--baud", "115200", w.Path("out.ovl")});
    ASSERT_EQ(download.ExitStatus, 0) << download.Err;
    EXPECT_EQ(ReadFile(w.Path("out.ovl")), ReadFile(GoldenPath("download-product73.ovl")));
    EXPECT_NE(download.Err.find(GetParam().Note), std::string::npos) << download.Err;

    const TCliRun upload = w.Cli({"upload", "--port", w.Link(), "--baud", "115200", w.Path("out.ovl")});
    ASSERT_EQ(upload.ExitStatus, 0) << upload.Err;
    ASSERT_EQ(w.StopSim(), 0);
    const std::string log = w.SimLog();
    if (*GetParam().ReceiverAt) {
        EXPECT_NE(log.find(GetParam().ReceiverAt), std::string::npos) << log;
        EXPECT_EQ(log.rfind("now at 9600 baud"), log.rfind("now at ")) << log;
    }
    EXPECT_EQ(log.find("no ping in time"), std::string::npos) << log;
    const nlohmann::json record = nlohmann::json::parse(ReadFile(w.RecordPath()));
    EXPECT_EQ(record["waypoints"].size(), 6u);
    EXPECT_EQ(record["errors"], nlohmann::json::array());
}

// The receiver switches 0, 50 (its default) or 150 ms after the ACK of its answer, and reads
// the host's bytes at the rate the host's port has when they arrive.
INSTANTIATE_TEST_SUITE_P(
    Receivers, CliBaud,
    ::testing::Values(
        TBaudCase{"Accepts", {}, "  Line at 115200 baud\n", "now at 115200 baud"},
        TBaudCase{"SwitchesAtOnce", {"--switch-delay", "0"}, "  Line at 115200 baud\n", "now at 115200 baud"},
        TBaudCase{"SwitchesLate", {"--switch-delay", "150"}, "  Line at 115200 baud\n", "now at 115200 baud"},
        TBaudCase{"OffersLower",
                  {"--rates", "19200,38400"},
                  "  The receiver offered 38400 baud for 115200 baud: line at 38400 baud\n",
                  "now at 38400 baud"},
        TBaudCase{"Ignores",
                  {"--rates", ""},
                  "  The receiver did not answer the request for 115200 baud: line at 9600 baud\n",
                  ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
