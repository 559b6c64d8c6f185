// garmin-sim as a program: its pseudo-terminal, its link, its record and its messages.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "E2eEnvironment.h"
#include "PtyClient.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/capabilities/ProductTable.h"
#include "sim/DataSet.h"
#include "tests/TestFiles.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The braces build a string of exactly two characters, so the closing zero byte is kept as data.
TGarminPacket AckOf(std::uint8_t id) { return {Pid::Ack, std::string{static_cast<char>(id), '\0'}}; }
// Low byte first: 310 is 0x0136 and becomes the bytes 36 01.
std::string U16Data(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

class GarminSimProgram : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> argv{GarminSimPath(), "--link", Link, "--record", Dir / "record.json"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Sim.emplace(argv, Dir / "sim.err");
        // The simulator prints the link's path as its first line. Waiting for it keeps a client
        // from opening the link too early, and a simulator that fails to start shows its stderr
        // here.
        ASSERT_EQ(Sim->ReadLine(20s), Link) << ReadFile(Dir / "sim.err");
    }

    // Sends the packet and returns the receiver's packets up to the ACK of the last one it
    // sends before falling silent, acknowledging each.
    std::vector<TGarminPacket> Converse(TPtyClient& client, const TGarminPacket& request) {
        client.Send(request);
        std::vector<TGarminPacket> answer;
        // Two seconds without a packet end the conversation, as does a completed transfer, which
        // spares the caller that wait.
        while (const std::optional<TGarminPacket> p = client.Next(2s)) {
            answer.push_back(*p);
            // ACKs are not acknowledged themselves, or the two sides would answer each other
            // without end.
            if (p->PacketId != Pid::Ack) client.Send(AckOf(p->PacketId));
            if (p->PacketId == Pid::XferCmplt) break;
        }
        return answer;
    }

    // Link is built from Dir, so Dir must be declared first. Sim comes last and is therefore
    // destroyed first, which ends the process before its folder's owner goes.
    TTempDir Dir;
    const std::string Link = Dir / "gps";
    std::optional<TChildProcess> Sim;
};

TEST_F(GarminSimProgram, ServesHostsThatComeAndGoAndRemovesItsLinkOnSigterm) {
    Start();
    EXPECT_TRUE(fs::is_symlink(Link));
    // Each pass opens and closes the terminal anew, so the simulator must survive a host hanging
    // up.
    for (int session = 0; session < 3; ++session) {
        TPtyClient client(Link);
        ASSERT_TRUE(client.IsOpen());
        client.Send({Pid::ProductRqst, ""});
        EXPECT_EQ(client.Next(5s), AckOf(Pid::ProductRqst)) << "session " << session;
        const std::optional<TGarminPacket> product = client.Next(5s);
        ASSERT_TRUE(product);
        // The length is given because the literal contains a zero byte, at which it would
        // otherwise be cut.
        EXPECT_EQ(product->Data.substr(0, 4), std::string("\x49\x00\x36\x01", 4));  // 73, 3.10
        client.Send(AckOf(Pid::ProductData));
    }
    // Zero means the simulator handled the signal and left by itself; dying from it would give
    // 143.
    EXPECT_EQ(Sim->Terminate(10s), 0);
    // symlink_status looks at the link itself. Following it would also report a dangling link as
    // gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Link)));
}

TEST_F(GarminSimProgram, WritesWhatWasUploadedOnExit) {
    Start();
    TGarminCapabilities caps;
    // The waypoint must be encoded in the format of the product the simulator announces, 73 with
    // version 3.10.
    ProductCapabilities(73, 310, caps);
    TGarminWaypoint w = BlankWaypoint();
    w.Name = "UPLOAD";
    w.Latitude = 50.5;
    w.Longitude = -1.25;
    {
        TPtyClient client(Link);
        for (const TGarminPacket& p :
             std::vector<TGarminPacket>{{Pid::Records, U16Data(1)},
                                        {Pid::WptData, EncodeWaypoint(w, caps.WaypointProtocols)},
                                        {Pid::XferCmplt, U16Data(7)}}) {
            client.Send(p);
            // The next packet goes out only after the ACK of the one before.
            ASSERT_EQ(client.Next(5s), AckOf(p.PacketId));
        }
    }
    // The record is written on exit, so it can be read only after the simulator has ended.
    ASSERT_EQ(Sim->Terminate(10s), 0);
    const nlohmann::json record = nlohmann::json::parse(ReadFile(Dir / "record.json"));
    ASSERT_EQ(record["waypoints"].size(), 1u);
    EXPECT_EQ(record["waypoints"][0]["name"], "UPLOAD");
    EXPECT_NEAR(record["waypoints"][0]["lat"].get<double>(), 50.5, 1e-6);
    EXPECT_EQ(record["record_counts"], nlohmann::json::array({1}));
    EXPECT_EQ(record["completions"], nlohmann::json::array({7}));
    EXPECT_EQ(record["packets"].size(), 3u);
}

TEST_F(GarminSimProgram, PacedOutputKeepsToNineHundredSixtyBytesASecond) {
    Start({"--pace"});
    TPtyClient client(Link);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TGarminPacket> answer = Converse(client, {Pid::CommandData, U16Data(7)});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer.back().PacketId, Pid::XferCmplt);
    // Only a lower bound, with a tenth of slack: 1920 bytes must take at least 1.8 seconds. A slow
    // machine cannot fail it.
    EXPECT_GE(seconds, 0.9 * static_cast<double>(client.BytesRead()) / 960.0) << client.BytesRead() << " bytes";
}

TEST_F(GarminSimProgram, RefusesBadArgumentsWithAMessage) {
    // A faulty command line ends with 2, a file or link that cannot be used with 1.
    const struct {
        std::vector<std::string> Args;
        int Code;
        std::string Message;
    } cases[] = {
        {{"--link"}, 2, "garmin-sim: --link needs a value"},
        {{"--link", Dir / "x", "--corrupt", "2"}, 2, "garmin-sim: --corrupt needs a probability 0..1"},
        {{"--link", Dir / "x", "--data", Dir / "missing.json"}, 1, "garmin-sim: Cannot read data set"},
        {{"--link", Dir / "file"}, 1, "garmin-sim: " + (Dir / "file") + " exists and is not a symbolic link"},
        {{"--link", Dir / "no/such/dir/gps"}, 1, "garmin-sim: Cannot create the link"},
    };
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first program runs.
    std::ofstream(Dir / "file") << "keep me";
    for (const auto& c : cases) {
        std::vector<std::string> argv{GarminSimPath()};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        EXPECT_EQ(RunProgram(argv, Dir / "out", 20s), c.Code) << c.Message;
        // rfind from position 0 can match only at the start, so the message must open the error
        // output.
        EXPECT_EQ(ReadFile(Dir / "out.err").rfind(c.Message, 0), 0u) << ReadFile(Dir / "out.err");
    }
    EXPECT_EQ(ReadFile(Dir / "file"), "keep me");
}

}  // namespace
