// The simulated receiver's rate change and the line that garbles bytes at the wrong rate:
// alone, and with the engine in the same process.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "base/QuillonError.h"
#include "garmin/FakeReceiver.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/SimHost.h"
#include "sim/SimLine.h"

namespace {

TEST(SimLineRate, OffersTheClosestRateItTakesOrIgnoresTheRequest) {
    const TSimLineRate rates({19200, 38400, 57600, 115200}, 20);
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {115200, 115200}, {57600, 57600}, {100000, 115200}, {14400, 9600}, {28800, 19200}, {9600, 9600}, {1, 9600}};
    for (const auto& [asked, offered] : cases) EXPECT_EQ(rates.Offer(asked), offered) << asked;
    EXPECT_EQ(TSimLineRate({38400}, 20).Offer(115200), 38400);
    EXPECT_EQ(TSimLineRate({}, 20).Offer(115200), std::nullopt);
}

TEST(SimLineRate, ReturnsToNineThousandSixHundredWithoutAPing) {
    TSimLineRate rate({115200}, 3);
    rate.Switch(115200);
    EXPECT_FALSE(rate.Tick());
    EXPECT_FALSE(rate.Tick());
    EXPECT_TRUE(rate.Tick());
    EXPECT_EQ(rate.Rate(), 9600);
    EXPECT_FALSE(rate.Tick());

    rate.Switch(115200);
    rate.Tick();
    rate.Confirm();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(rate.Tick());
    EXPECT_EQ(rate.Rate(), 115200);
}

TGarminPacket RateRequest(std::uint32_t baud) { return {Pid::BaudRqst, U32(baud)}; }

// The receiver on a line, and a host that frames and parses on the other end.
struct TLineHost {
    explicit TLineHost(std::vector<std::int32_t> rates = {19200, 38400, 57600, 115200}) {
        TSimConfig config;
        config.Rates = std::move(rates);
        config.RateFallbackTicks = 5;
        Sim.emplace(config, ParseDataSet(BuiltinDataSetJson()));
        Line.emplace(*Sim);
    }
    void Send(const TGarminPacket& packet) { Sim->Receive(Line->Heard(BuildFrame(packet))); }
    // Everything waiting for the host, read at the host's rate.
    std::vector<TGarminPacket> Take() {
        while (Line->Waiting() > 0) {
            const std::string bytes = Line->NextToHost(Line->Waiting());
            Line->Sent(bytes.size());
            Parser.ReceiveData(bytes);
        }
        return std::exchange(Received, {});
    }

    std::optional<TSimReceiver> Sim;
    std::optional<TSimLine> Line;
    std::vector<TGarminPacket> Received;
    TFrameParser Parser{[this](const TGarminPacket& p) { Received.push_back(p); }};
};

TEST(SimLine, ReceiverSwitchesOnceItsAnswerHasLeftAndHearsOnlyTheNewRate) {
    TLineHost h;
    h.Send(RateRequest(115200));
    EXPECT_EQ(h.Line->ReceiverRate(), 9600);  // the answer is still on its way
    EXPECT_EQ(h.Take(), (std::vector<TGarminPacket>{AckOf(Pid::BaudRqst), {Pid::BaudAcpt, U32(115200)}}));
    EXPECT_EQ(h.Line->ReceiverRate(), 115200);

    h.Send(Command(DeviceCommand::TransferWpt));  // still at 9600: junk to the receiver
    EXPECT_TRUE(h.Take().empty());
    h.Line->SetHostRate(115200);
    h.Send(Command(DeviceCommand::Ping));
    EXPECT_EQ(h.Take(), (std::vector<TGarminPacket>{AckOf(Pid::CommandData)}));
    for (int i = 0; i < 10; ++i) h.Sim->Tick();
    EXPECT_EQ(h.Line->ReceiverRate(), 115200);

    // Its bytes at a rate the host does not use arrive as junk too.
    h.Send(Command(DeviceCommand::TransferWpt));
    h.Line->SetHostRate(9600);
    EXPECT_TRUE(h.Take().empty());
}

TEST(SimLine, ReceiverWithoutPingFallsBackAndReceiverThatIgnoresStaysPut) {
    TLineHost h;
    h.Send(RateRequest(57600));
    h.Take();
    for (int i = 0; i < 5; ++i) h.Sim->Tick();
    EXPECT_EQ(h.Line->ReceiverRate(), 9600);
    EXPECT_EQ(h.Sim->Rate(), 9600);
    EXPECT_EQ(Ids(h.Take()), std::vector<std::uint8_t>{});
    h.Send(Command(DeviceCommand::TransferWpt));
    const std::vector<std::uint8_t> answer = Ids(h.Take());
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer.front(), Pid::Ack);

    TLineHost deaf(std::vector<std::int32_t>{});
    deaf.Send(RateRequest(57600));
    EXPECT_EQ(deaf.Take(), (std::vector<TGarminPacket>{AckOf(Pid::BaudRqst)}));
    EXPECT_EQ(deaf.Line->ReceiverRate(), 9600);
}

TEST(SimLine, CountsEveryByteAtItsOwnRate) {
    TLineHost h;
    h.Send(RateRequest(115200));  // 10 bytes at 9600
    h.Take();                     // ACK 8 and answer 10 bytes at 9600
    h.Line->SetHostRate(115200);
    h.Send(Command(DeviceCommand::Ping));  // 8 at 115200
    h.Take();                              // ACK 8 at 115200
    EXPECT_EQ(h.Line->Count().BytesFromHost, 18u);
    EXPECT_EQ(h.Line->Count().BytesToHost, 26u);
    EXPECT_DOUBLE_EQ(h.Line->Count().Seconds, 28 * 10.0 / 9600 + 16 * 10.0 / 115200);
}

// The engine and the receiver on one line: the host's port follows the engine's hook, one
// second is ten receiver ticks.
class EngineOnSimLine : public ::testing::Test {
protected:
    void Connect(std::vector<std::int32_t> rates) {
        TSimConfig config;
        config.Rates = std::move(rates);
        Line.reset();
        Sim.emplace(config, ParseDataSet(BuiltinDataSetJson()));
        Line.emplace(*Sim);
        Port.OnWrite = [this](const std::string& frame) { Sim->Receive(Line->Heard(frame)); };
        Port.OnSetRate = [this](std::int32_t baud) {
            if (baud == PortRefuses) throw TQuillonError("Cannot set " + std::to_string(baud) + " baud");
            Line->SetHostRate(baud);
        };
        User.Step = [this] {
            if (Line->Waiting() > 0) {
                const std::string bytes = Line->NextToHost(Line->Waiting());
                Line->Sent(bytes.size());
                Port.Deliver(bytes);
                return;
            }
            for (int i = 0; i < 10; ++i) Sim->Tick();
            Garmin.TimerTick(1000);
        };
    }
    std::size_t Download() {
        std::size_t waypoints = 0;
        Garmin.OnWaypoint = [&](const TGarminWaypoint&) { ++waypoints; };
        EXPECT_EQ(Run([this] { Garmin.StartDownload(TRecordKind::Waypoint); }), TTransferOutcome::Completed);
        return waypoints;
    }

    TTransferOutcome Run(const std::function<void()>& start) {
        int steps = 0;
        return RunTransfer(Garmin, User, start, steps);
    }
    std::string ChangeLineRate(std::int32_t baud) {
        Run([&] { Garmin.StartLineRateChange(baud); });
        return Garmin.LineRateNote();
    }

    TFakeOperation User;
    TMemoryChannel Port;
    TGarmin Garmin{std::make_unique<TSerialLink>(Port), User};
    std::optional<TSimReceiver> Sim;
    std::optional<TSimLine> Line;
    std::int32_t PortRefuses = 0;
};

TEST_F(EngineOnSimLine, DownloadsAtTheRateBothSidesAgreedOn) {
    const struct {
        std::vector<std::int32_t> Rates;
        std::int32_t Agreed;
    } cases[] = {{{19200, 38400, 57600, 115200}, 115200}, {{38400}, 38400}, {{}, 9600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Agreed);
        Connect(c.Rates);
        ChangeLineRate(115200);
        EXPECT_EQ(Garmin.LineRate(), c.Agreed);
        EXPECT_EQ(Line->ReceiverRate(), c.Agreed);
        EXPECT_EQ(Download(), Sim->Data().Waypoints.size());
        ChangeLineRate(9600);
        EXPECT_EQ(Line->ReceiverRate(), 9600);
        EXPECT_EQ(Garmin.LineRate(), 9600);
    }
}

// The host's port cannot follow: no ping reaches the receiver, which returns to 9600 by itself
// before the host talks again.
TEST_F(EngineOnSimLine, ReceiverThatGetsNoPingFallsBackAndTheDownloadStillCompletes) {
    Connect({115200});
    PortRefuses = 115200;
    EXPECT_EQ(ChangeLineRate(115200), "Cannot set 115200 baud: line at 9600 baud");
    EXPECT_EQ(Sim->Rate(), 9600);
    const std::size_t before = Sim->Uploads().Packets.size();
    EXPECT_EQ(Download(), Sim->Data().Waypoints.size());
    // Nothing was lost to the receiver's wait: one product request, one command.
    EXPECT_EQ(Sim->Uploads().Packets.size(), before + 2);
}

}  // namespace
