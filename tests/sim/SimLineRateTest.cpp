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
    const TSimLineRate rates({19200, 38400, 57600, 115200}, 0, 20);
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {115200, 115200}, {57600, 57600}, {100000, 115200}, {14400, 9600}, {28800, 19200}, {9600, 9600}, {1, 9600}};
    for (const auto& [asked, offered] : cases) EXPECT_EQ(rates.Offer(asked), offered) << asked;
    EXPECT_EQ(TSimLineRate({38400}, 0, 20).Offer(115200), 38400);
    EXPECT_EQ(TSimLineRate({}, 0, 20).Offer(115200), std::nullopt);
}

using TChange = TSimLineRate::TChange;

TEST(SimLineRate, SwitchesItsDelayAfterTheAcknowledgementOfItsOfferOrAfterTheOffer) {
    TSimLineRate rate({115200}, 3, 20);
    EXPECT_FALSE(rate.Promise(115200));
    EXPECT_EQ(rate.Tick(), TChange::None);
    EXPECT_FALSE(rate.OfferAcknowledged());
    EXPECT_EQ(rate.Tick(), TChange::None);
    EXPECT_EQ(rate.Tick(), TChange::None);
    EXPECT_EQ(rate.Rate(), 9600);
    EXPECT_EQ(rate.Tick(), TChange::Switched);
    EXPECT_EQ(rate.Rate(), 115200);
    EXPECT_FALSE(rate.OfferAcknowledged());  // a repeated acknowledgement changes nothing
    EXPECT_EQ(rate.Tick(), TChange::None);

    TSimLineRate unacknowledged({115200}, 3, 20);
    unacknowledged.Promise(115200);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(unacknowledged.Tick(), TChange::None);
    EXPECT_EQ(unacknowledged.Tick(), TChange::Switched);
    EXPECT_TRUE(TSimLineRate({115200}, 0, 20).Promise(115200));
}

TEST(SimLineRate, ReturnsToNineThousandSixHundredWithoutAPing) {
    TSimLineRate rate({115200}, 0, 3);
    EXPECT_TRUE(rate.Promise(115200));
    EXPECT_EQ(rate.Tick(), TChange::None);
    EXPECT_EQ(rate.Tick(), TChange::None);
    EXPECT_EQ(rate.Tick(), TChange::FellBack);
    EXPECT_EQ(rate.Rate(), 9600);
    EXPECT_EQ(rate.Tick(), TChange::None);

    rate.Promise(115200);
    rate.Tick();
    rate.Confirm();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rate.Tick(), TChange::None);
    EXPECT_EQ(rate.Rate(), 115200);
}

TGarminPacket RateRequest(std::uint32_t baud) { return {Pid::BaudRqst, U32(baud)}; }

// The receiver on a line, and a host that frames and parses on the other end.
struct TLineHost {
    explicit TLineHost(std::vector<std::int32_t> rates = {19200, 38400, 57600, 115200}) {
        TSimConfig config;
        config.Rates = std::move(rates);
        config.SwitchDelayTicks = 2;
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

TEST(SimLine, ReceiverSwitchesItsDelayAfterTheAckOfItsAnswerAndHearsOnlyTheNewRate) {
    TLineHost h;
    h.Send(RateRequest(115200));
    EXPECT_EQ(h.Take(), (std::vector<TGarminPacket>{AckOf(Pid::BaudRqst), {Pid::BaudAcpt, U32(115200)}}));
    h.Sim->Tick();
    EXPECT_EQ(h.Line->ReceiverRate(), 9600);  // the delay runs from its answer, and again from the ACK
    h.Send(AckOf(Pid::BaudAcpt));
    h.Sim->Tick();
    EXPECT_EQ(h.Line->ReceiverRate(), 9600);
    h.Sim->Tick();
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
    h.Send(AckOf(Pid::BaudAcpt));
    for (int i = 0; i < 2; ++i) h.Sim->Tick();
    EXPECT_EQ(h.Line->ReceiverRate(), 57600);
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
    h.Send(RateRequest(115200));   // 10 bytes at 9600
    h.Take();                      // ACK 8 and answer 10 bytes at 9600
    h.Send(AckOf(Pid::BaudAcpt));  // 8 at 9600
    for (int i = 0; i < 2; ++i) h.Sim->Tick();
    h.Line->SetHostRate(115200);
    h.Send(Command(DeviceCommand::Ping));  // 8 at 115200
    h.Take();                              // ACK 8 at 115200
    EXPECT_EQ(h.Line->Count().BytesFromHost, 26u);
    EXPECT_EQ(h.Line->Count().BytesToHost, 26u);
    EXPECT_DOUBLE_EQ(h.Line->Count().Seconds, 36 * 10.0 / 9600 + 16 * 10.0 / 115200);
}

// The engine and the receiver on one line: the host's port follows the engine's hook, and a
// step without bytes is one tick of the receiver and of the host.
class EngineOnSimLine : public ::testing::Test {
protected:
    void Connect(std::vector<std::int32_t> rates, int switchDelayMs = 50) {
        TSimConfig config;
        config.Rates = std::move(rates);
        config.SwitchDelayTicks = switchDelayMs / SimTickMs;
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
            Sim->Tick();
            Garmin.TimerTick(SimTickMs);
        };
        User.StepsBeforeCancel = 100000;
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

TEST_F(EngineOnSimLine, DownloadsAtTheRateBothSidesAgreedOnHoweverLateTheReceiverSwitches) {
    const struct {
        std::vector<std::int32_t> Rates;
        std::int32_t Agreed;
    } cases[] = {{{19200, 38400, 57600, 115200}, 115200}, {{38400}, 38400}, {{}, 9600}};
    for (const int delay : {0, 50, 150})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.Agreed) + " baud, switched after " + std::to_string(delay) + " ms");
            Connect(c.Rates, delay);
            ChangeLineRate(115200);
            EXPECT_EQ(Garmin.LineRate(), c.Agreed);
            EXPECT_EQ(Line->ReceiverRate(), c.Agreed);
            EXPECT_EQ(Download(), Sim->Data().Waypoints.size());
            ChangeLineRate(9600);
            for (int i = 0; i < 20; ++i) Sim->Tick();
            EXPECT_EQ(Line->ReceiverRate(), 9600);
            EXPECT_EQ(Garmin.LineRate(), 9600);
        }
}

// It offers the rate, but its line stays at 9600: it hears the pings as junk, and its
// acknowledgements would come at the old rate.
TEST_F(EngineOnSimLine, ReceiverWhoseLineNeverSwitchesIsLeftAtNineThousandSixHundred) {
    Connect({115200});
    Sim->OnRateChange = nullptr;
    EXPECT_EQ(ChangeLineRate(115200), "The receiver did not confirm 115200 baud: line at 9600 baud");
    EXPECT_EQ(Sim->Rate(), 9600);
    EXPECT_EQ(Download(), Sim->Data().Waypoints.size());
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
