// quillon-cli on a bad line: uploads that survive lost packets and damaged acknowledgements, and
// --verify against damage that passes the checksum, both ways.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"

namespace {

using nlohmann::json;

// 20 waypoints and two routes of 15 points: enough packets for a lossy line to cost several.
std::string TourGpx() {
    std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (int i = 0; i < 20; ++i)
        gpx += "<wpt lat=\"" + std::to_string(47.0 + i * 0.01) + "\" lon=\"" + std::to_string(11.0 + i * 0.02) +
               "\"><name>P" + std::to_string(i) + "</name></wpt>\n";
    for (int r = 0; r < 2; ++r) {
        gpx += "<rte><name>TOUR" + std::to_string(r) + "</name>\n";
        for (int i = 0; i < 15; ++i)
            gpx += "<rtept lat=\"" + std::to_string(48.0 + r + i * 0.003) + "\" lon=\"" +
                   std::to_string(10.0 + i * 0.004) + "\"><name>T" + std::to_string(r) + "P" + std::to_string(i) +
                   "</name></rtept>\n";
        gpx += "</rte>\n";
    }
    return gpx + "</gpx>\n";
}

struct TUploaded {
    TCliRun Run;
    json Record;
};

TUploaded Upload(const std::vector<std::string>& simArgs, const std::vector<std::string>& cliArgs) {
    TCliWorkspace w;
    WriteFile(w.Path("tour.gpx"), TourGpx());
    TUploaded uploaded;
    if (!w.StartSim(simArgs)) {
        ADD_FAILURE() << w.SimLog();
        return uploaded;
    }
    std::vector<std::string> args{"upload", "--port", w.Link()};
    args.insert(args.end(), cliArgs.begin(), cliArgs.end());
    args.push_back(w.Path("tour.gpx"));
    uploaded.Run = w.Cli(args);
    EXPECT_EQ(w.StopSim(), 0) << w.SimLog();
    uploaded.Record = json::parse(ReadFile(w.RecordPath()));
    return uploaded;
}

// What the receiver kept, as its record shows it: waypoints and routes, nothing twice.
json Kept(const json& record) { return {{"waypoints", record["waypoints"]}, {"routes", record["routes"]}}; }

struct TLineCase {
    const char* Name;
    std::vector<std::string> SimArgs;
};

class CliBadLineUpload : public ::testing::TestWithParam<TLineCase> {};

// 10 % of the host's packets lost, or 2 % of the receiver's payload bytes damaged (in its
// acknowledgements, and in what --verify reads back): the upload completes exactly, with and without --verify.
TEST_P(CliBadLineUpload, CompletesExactly) {
    static const json clean = Kept(Upload({}, {}).Record);
    for (const bool verify : {false, true}) {
        const TUploaded uploaded =
            Upload(GetParam().SimArgs, verify ? std::vector<std::string>{"--verify"} : std::vector<std::string>{});
        EXPECT_EQ(uploaded.Run.ExitStatus, 0) << uploaded.Run.Err;
        EXPECT_NE(uploaded.Run.Err.find("Sent 20 waypoints, 2 routes and 0 tracks"), std::string::npos)
            << uploaded.Run.Err;
        if (verify) {
            EXPECT_NE(uploaded.Run.Err.find("Verified: the receiver holds the waypoints and routes as sent"),
                      std::string::npos)
                << uploaded.Run.Err;
        }
        // Read back, nothing differed: the verified upload sent no record again.
        EXPECT_EQ(Kept(uploaded.Record), clean);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CliBadLineUpload,
                         ::testing::Values(TLineCase{"LostHostPackets", {"--lose", "0.1", "--seed", "3"}},
                                           TLineCase{"DamagedAcks", {"--corrupt-payload", "0.02", "--seed", "5"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The second waypoint kept with two bit flips that cancel in the checksum: only reading back
// sees it. Without --verify the damage stays unseen; with it the waypoint goes once more; when
// the damage comes again, it is reported and never sent a third time.
TEST(CliBadLineUpload, DamageBehindAGoodChecksumIsSentAgainOnceWithVerify) {
    const TUploaded unseen = Upload({"--cancelling-flips", "2"}, {});
    EXPECT_EQ(unseen.Run.ExitStatus, 0) << unseen.Run.Err;
    EXPECT_EQ(unseen.Run.Err.find("Verified"), std::string::npos);

    const TUploaded repaired = Upload({"--cancelling-flips", "2"}, {"--verify"});
    EXPECT_EQ(repaired.Run.ExitStatus, 0) << repaired.Run.Err;
    EXPECT_NE(repaired.Run.Err.find("Read back different and sent again: waypoint P1\n"), std::string::npos)
        << repaired.Run.Err;
    EXPECT_NE(repaired.Run.Err.find("Verified: "), std::string::npos);
    ASSERT_EQ(repaired.Record["waypoints"].size(), 21u);
    EXPECT_EQ(repaired.Record["waypoints"][20], Kept(Upload({}, {}).Record)["waypoints"][1]);

    // The first record of every transfer damaged: the first waypoint again when it goes again.
    const TUploaded doubtful = Upload({"--cancelling-flips", "1", "--cancelling-flips-times", "99"}, {"--verify"});
    EXPECT_EQ(doubtful.Run.ExitStatus, 1);
    EXPECT_NE(doubtful.Run.Err.find("Still different from what was sent: waypoint P0\n"), std::string::npos)
        << doubtful.Run.Err;
    EXPECT_NE(doubtful.Run.Err.find("quillon-cli: records in doubt after checking"), std::string::npos);
    EXPECT_EQ(doubtful.Run.Err.find("Verified"), std::string::npos);
    EXPECT_EQ(doubtful.Record["waypoints"].size(), 21u);  // sent twice, never a third time
}

std::string Download(const std::vector<std::string>& simArgs, const std::vector<std::string>& cliArgs, TCliRun& run) {
    TCliWorkspace w;
    if (!w.StartSim(simArgs)) {
        ADD_FAILURE() << w.SimLog();
        return {};
    }
    std::vector<std::string> args{"download", "--port", w.Link()};
    args.insert(args.end(), cliArgs.begin(), cliArgs.end());
    args.push_back(w.Path("tour.gpx"));
    run = w.Cli(args);
    w.StopSim();
    return ReadFile(w.Path("tour.gpx"));
}

// The second waypoint of a download arrives with flips that cancel in its checksum: saved wrong
// without --verify, settled by a third read with it, and reported when no two reads agree.
TEST(CliBadLineDownload, VerifyKeepsWhatTwoReadsAgreeOn) {
    TCliRun run;
    const std::string clean = Download({}, {}, run);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;

    EXPECT_NE(Download({"--cancelling-flips", "2"}, {}, run), clean);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;

    EXPECT_EQ(Download({"--cancelling-flips", "2"}, {"--verify"}, run), clean);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Err.find("Read differently, settled by a third read: waypoint GIPFEL\n"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("Verified: every record read alike at least twice"), std::string::npos);

    Download({"--cancelling-flips", "2", "--cancelling-flips-times", "3"}, {"--verify"}, run);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Err.find("No two reads agree on: waypoint GIPFEL\n"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("Verified"), std::string::npos);
}

// A receiver that never hears our acknowledgement resends the same packet for ever: that is no
// sign of life, and the silence watch ends the run.
TEST(CliBadLineDownload, ReceiverResendingForEverIsSilence) {
    TCliRun run;
    Download({"--lose-acks", "1.0"}, {"--timeout", "2"}, run);
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_NE(run.Err.find("for 2 seconds"), std::string::npos) << run.Err;
}

}  // namespace
