// Faults on request, and a host that sends rubbish.
#include <bit>
#include <random>

#include <gtest/gtest.h>

#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/SimHost.h"

namespace {

// Switches on the receiver's faults and compares what it sends with a run without them, then feeds
// it random bytes and unknown packets to see that it still answers. Output plays one fixed
// exchange and collects the raw bytes, and Frames reduces such bytes to a list of packet ids, so
// two runs can be compared byte by byte or frame by frame. Random faults are drawn from a seed,
// which makes each run repeatable. Tests that depend on time move the receiver's clock themselves
// with Tick.
TSimConfig WithFaults(double corrupt, double lose, std::uint64_t seed = 1) {
    TSimConfig c;
    c.CorruptRate = corrupt;
    c.LoseRate = lose;
    c.Seed = seed;
    return c;
}

// The bytes the receiver sends for a product request and a waypoint download.
std::string Output(const TSimConfig& config) {
    TSimReceiver sim(config, ParseDataSet(BuiltinDataSetJson()));
    std::string out;
    sim.OnOutput = [&](const std::string& bytes) { out += bytes; };
    sim.Receive(BuildFrame({Pid::ProductRqst, ""}));
    // The acknowledgements follow a fixed script and do not depend on what arrived, so a damaged
    // run goes through the same steps as an undamaged one.
    sim.Receive(BuildFrame(AckOf(Pid::ProductData)));
    sim.Receive(BuildFrame(Command(DeviceCommand::TransferWpt)));
    // The first ACK releases waypoint 1, the next five release waypoints 2 to 6, and the seventh
    // releases transfer complete. The eighth adds no frame: the whole exchange is the eleven
    // frames counted further down.
    for (int i = 0; i < 8; ++i) sim.Receive(BuildFrame(AckOf(i == 0 ? Pid::Records : Pid::WptData)));
    return out;
}

TEST(SimFaults, CorruptionFlipsOneBitPerAffectedByteRepeatablyBySeed) {
    const std::string clean = Output(WithFaults(0.0, 0.0));
    const std::string all = Output(WithFaults(1.0, 0.0));
    // At rate 1.0 every byte is hit. The equal size shows that bytes are altered but not added or
    // dropped, and makes the indexing below valid.
    ASSERT_EQ(all.size(), clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i)
        ASSERT_EQ(std::popcount(static_cast<unsigned>(static_cast<unsigned char>(clean[i] ^ all[i]))), 1) << i;

    const std::string some = Output(WithFaults(0.1, 0.0, 7));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) changed += clean[i] != some[i];
    EXPECT_GT(changed, 0u);
    // About a tenth of the bytes should change; a quarter leaves room for chance. With seed 7 the
    // result is the same on every run.
    EXPECT_LT(changed, clean.size() / 4);
    EXPECT_EQ(Output(WithFaults(0.1, 0.0, 7)), some);
    EXPECT_NE(Output(WithFaults(0.1, 0.0, 8)), some);
}

TEST(SimFaults, LostPacketsAreNotAcknowledgedAndTheirResendIsServed) {
    // With every incoming packet lost there is nothing to answer, so not even an ACK goes out.
    EXPECT_EQ(Output(WithFaults(0.0, 1.0)), "");

    // A seed whose first draw loses the packet.
    std::uint64_t seed = 1;
    while (!TFaultInjector(seed).Chance(0.5)) ++seed;
    // The receiver gets the seed found above, so its own first draw also comes out as a loss. This
    // relies on the loss of the first packet being the first draw it makes.
    TSimReceiver sim(WithFaults(0.0, 0.5, seed), {});
    TSimHost host(sim);
    host.Send({Pid::ProductRqst, ""});
    EXPECT_TRUE(host.Received.empty());
    // Stops at the first answer, so exactly one request is served and the list below holds one ACK
    // and one product data packet. The limit of 64 keeps a receiver that stays mute from looping
    // forever.
    for (int resend = 0; resend < 64 && host.Received.empty(); ++resend) host.Send({Pid::ProductRqst, ""});
    EXPECT_EQ(Ids(host.Received), (std::vector<std::uint8_t>{Pid::Ack, Pid::ProductData}));
}

// Every frame of the output, in order: a good packet's id, or "bad" for one whose checksum
// alone is wrong.
std::vector<std::string> Frames(const std::string& bytes) {
    std::vector<std::string> frames;
    // The parser reports good packets to the first callback and checksum failures to the second;
    // both append to one list, which keeps the order of arrival.
    TFrameParser parser([&](const TGarminPacket& p) { frames.push_back(std::to_string(p.PacketId)); },
                        [&](std::uint8_t) { frames.push_back("bad"); });
    parser.ReceiveData(bytes);
    return frames;
}

TEST(SimFaults, PayloadDamageLeavesTheFramingWholeAndDollarsFollowPackets) {
    TSimConfig payload = WithFaults(0.0, 0.0);
    payload.PayloadCorruptRate = 1.0;
    const std::vector<std::string> clean = Frames(Output(WithFaults(0.0, 0.0)));
    // ACK and product data, ACK of the command, records, six waypoints, transfer complete
    ASSERT_EQ(clean.size(), 11u);
    // Each frame is still one frame, and none is the packet it was (a few bits may happen to
    // add up to a right checksum).
    const std::vector<std::string> damaged = Frames(Output(payload));
    // An equal number of frames means no damage fell on the bytes that mark where a frame begins
    // or ends.
    ASSERT_EQ(damaged.size(), clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i) EXPECT_NE(damaged[i], clean[i]) << i;

    TSimConfig dollar = WithFaults(0.0, 0.0);
    dollar.DollarRate = 1.0;
    const std::string noisy = Output(dollar);
    // The dollar signs lie between frames, where the parser passes over them, so the packets are
    // the same as without them.
    EXPECT_EQ(Frames(noisy), clean);
    std::size_t dollars = 0;
    // A frame ends with the bytes 10 03, so this finds a dollar directly behind a frame, and there
    // must be one for each.
    for (std::size_t at = noisy.find("\x10\x03$"); at != std::string::npos; at = noisy.find("\x10\x03$", at + 1))
        ++dollars;
    EXPECT_EQ(dollars, clean.size());
}

// The host's ACKs are lost, nothing else: the receiver sends its packet again.
TEST(SimFaults, LostAcknowledgementsMakeItResend) {
    TSimConfig config = WithFaults(0.0, 0.0);
    config.LoseAckRate = 1.0;
    config.ResendTicks = 3;
    TSimReceiver sim(config, {});
    TSimHost host(sim);
    host.Send({Pid::ProductRqst, ""});
    host.Send(AckOf(Pid::ProductData));
    // The host's ACK was lost, so the receiver still waits and has sent nothing new. The third
    // tick then reaches ResendTicks and brings the product data again, without a second ACK for
    // the request.
    EXPECT_EQ(Ids(host.TakeNew()), (std::vector<std::uint8_t>{Pid::Ack, Pid::ProductData}));
    for (int i = 0; i < 3; ++i) sim.Tick();
    EXPECT_EQ(Ids(host.TakeNew()), std::vector<std::uint8_t>{Pid::ProductData});
}

TEST(SimFaults, ShortRecordIsCutToThreeBytesAndDroppedRecordIsCountedButNotSent) {
    TSimConfig config;
    config.ShortRecord = 2;
    config.DroppedRecord = 4;
    TSimReceiver sim(config, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    const std::vector<TGarminPacket> waypoints = host.Converse(Command(DeviceCommand::TransferWpt));
    // Records are numbered from 1, after the count packet. Record 4 is missing while the count
    // still says 6, so the answer is the count, five waypoints and transfer complete.
    ASSERT_EQ(waypoints.size(), 7u);
    EXPECT_EQ(waypoints[0], (TGarminPacket{Pid::Records, U16Data(6)}));
    EXPECT_EQ(waypoints[2].Data.size(), 3u);
    // Record 3, next to the shortened one, keeps its full length.
    EXPECT_GT(waypoints[3].Data.size(), 3u);
}

TEST(SimFaults, SilentReceiverSendsNothingAtAll) {
    TSimConfig c;
    c.Silent = true;
    TSimReceiver sim(c, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    host.Send({Pid::ProductRqst, ""});
    host.Send(Command(DeviceCommand::TransferWpt));
    for (int i = 0; i < 100; ++i) sim.Tick();
    // Looks at the raw bytes, so output that does not form a packet would be noticed too.
    EXPECT_EQ(host.Bytes, "");
}

TEST(SimFaults, NmeaReceiverTalksRmcSentencesAndIgnoresGarminPackets) {
    TSimConfig c;
    c.Nmea = true;
    c.NmeaTicks = 5;
    TSimReceiver sim(c, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    host.Send({Pid::ProductRqst, ""});
    for (int i = 0; i < 4; ++i) sim.Tick();
    EXPECT_EQ(host.Bytes, "");
    // Sentences come on ticks 5 and 10. Positions are written as degrees and minutes: 0.137154
    // degree is 8.2292 minutes, giving 4808.2292.
    for (int i = 0; i < 6; ++i) sim.Tick();
    // Two sentences, the first at the built-in set's first waypoint, 48.137154 N 11.576124 E.
    EXPECT_EQ(host.Bytes.rfind("$GPRMC,100000.00,A,4808.2292,N,01134.5674,E,0.0,0.0,010524,,,A*", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < host.Bytes.size(); ++lines) {
        const std::size_t end = host.Bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = host.Bytes.substr(start, end - start);
        unsigned sum = 0;
        // The checksum is the XOR of the characters between $ and *. Leaving out the $ in front
        // and the * with two hex digits behind takes 4 characters off the line.
        for (char ch : line.substr(1, line.size() - 4)) sum ^= static_cast<unsigned char>(ch);
        EXPECT_EQ(std::stoul(line.substr(line.size() - 2), nullptr, 16), sum) << line;
        start = end + 2;
    }
    EXPECT_EQ(lines, 2u);
    EXPECT_TRUE(host.Received.empty());
}

TEST(SimBadInput, RubbishFromTheHostNeverStopsIt) {
    TSimReceiver sim(TSimConfig{}, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    std::mt19937 random(42);
    std::string noise;
    // About one byte in four is 0x10, the byte that delimits frames, so the noise often looks like
    // the start, end or escape of a frame. The fixed seed repeats the same noise on every run.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>(random() % 4 == 0 ? 0x10 : random());
    sim.Receive(noise);
    // Well-formed packets with random ids and contents, commands among them.
    for (int i = 0; i < 2000; ++i) {
        TGarminPacket p{static_cast<std::uint8_t>(random()), std::string(random() % 80, '\0')};
        for (char& ch : p.Data) ch = static_cast<char>(random());
        // Every seventh packet becomes a well-formed command from 0 to 255, so real transfers get
        // started and interrupted as well.
        if (i % 7 == 0) p = Command(static_cast<std::uint16_t>(random() % 256));
        host.Send(p);
        sim.Tick();
    }
    host.Send({Pid::ProductRqst, ""});  // text or half a frame may still be pending
    host.Send({Pid::ProductRqst, ""});
    host.TakeNew();
    EXPECT_EQ(Ids(host.Converse({Pid::ProductRqst, "x"})), (std::vector<std::uint8_t>{Pid::ProductData}));
}

TEST(SimBadInput, UnknownPacketsAndCommandsAreAcknowledgedAndIgnored) {
    TSimReceiver sim(TSimConfig{}, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    host.Send({200, "abc"});
    host.Send(Command(5));
    host.Send(Command(49));
    // Half a command: its one byte is the low byte of the waypoint transfer, but a command number
    // takes two, so it is acknowledged and starts nothing.
    host.Send({Pid::CommandData, "\x07"});
    EXPECT_EQ(host.TakeNew(), (std::vector<TGarminPacket>{AckOf(200), AckOf(Pid::CommandData), AckOf(Pid::CommandData),
                                                          AckOf(Pid::CommandData)}));
    for (int i = 0; i < 100; ++i) sim.Tick();
    EXPECT_TRUE(host.TakeNew().empty());
}

}  // namespace
