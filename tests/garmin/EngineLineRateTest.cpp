// The rate change with a scripted receiver: what goes on the line, when the host's port
// switches, and how every kind of refusal ends at a rate both sides share.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "base/QuillonError.h"
#include "garmin/FakeReceiver.h"

namespace {

using namespace std::string_literals;

const TGarminPacket Product = ProductData(73, 300, "eTrex Vista");

TGarminPacket Offer(std::uint32_t baud) { return {Pid::BaudAcpt, U32(baud)}; }

// How the scripted receiver takes the request.
struct TReceiverScript {
    std::optional<std::uint32_t> Offered;                 // answer to the request; none: it ignores it
    int PingsAnswered = std::numeric_limits<int>::max();  // then it falls silent
};

struct TRateRun : TEngineRig {
    std::vector<std::int32_t> Switches;     // every rate the host's port was set to
    std::vector<std::string> LineAtSwitch;  // the last entry on the line when it was
    std::vector<int> TicksAtSwitch;
    std::optional<std::int32_t> PortRefuses;  // the port throws for this rate
    TReceiverScript Script;
    int Pings = 0;
    int Ticks = 0;

    explicit TRateRun(TReceiverScript script) : Script(script) {
        Line.OnSetRate = [this](std::int32_t baud) {
            if (PortRefuses == baud) throw TQuillonError("Cannot set " + std::to_string(baud) + " baud on COM1: no");
            Switches.push_back(baud);
            LineAtSwitch.push_back(Gps.Log.empty() ? "" : Gps.Log.back());
            TicksAtSwitch.push_back(Ticks);
        };
        Gps.Reply = [this](const TGarminPacket& p) -> std::vector<TGarminPacket> {
            if (p.PacketId == Pid::ProductRqst) return {Product};
            if (IsCommand(p, DeviceCommand::Ping)) Gps.AckPackets = ++Pings < Script.PingsAnswered;
            if (p.PacketId != Pid::BaudRqst || !Script.Offered) return {};
            Gps.AckPackets = Script.PingsAnswered > 0;
            return {Offer(*Script.Offered)};
        };
        const auto step = User.Step;
        User.Step = [this, step] {
            if (Gps.Idle()) ++Ticks;
            step();
        };
    }

    // What the PC sent after the identification, acknowledgements left out.
    std::vector<std::string> Requests() const {
        std::vector<std::string> sent;
        for (const TGarminPacket& p : Gps.Sent())
            if (p.PacketId != Pid::ProductRqst) sent.push_back(Describe("PC", p));
        return sent;
    }
};

const std::vector<std::string> Asking = {"PC 28", "PC 48"};

TEST(LineRate, AcceptedRateIsTakenAfterTheAckOfItsOfferAndProvenByTwoPings) {
    TRateRun r({115200});
    const std::string note = r.ChangeLineRate(115200);
    EXPECT_EQ(r.Gps.SentIds().front(), Pid::ProductRqst);  // identified at 9600 first
    EXPECT_EQ(r.Requests(), (std::vector<std::string>{"PC 28", "PC 48", "PC 10/58", "PC 10/58"}));
    EXPECT_EQ(r.Gps.Sent()[1].Data, std::string(2, '\0'));
    EXPECT_EQ(r.Gps.Sent()[2].Data, "\x00\xC2\x01\x00"s);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200}));
    EXPECT_EQ(r.LineAtSwitch, (std::vector<std::string>{"PC 6/49"}));
    EXPECT_EQ(r.Garmin.LineRate(), 115200);
    EXPECT_EQ(note, "Line at 115200 baud");
    EXPECT_TRUE(r.EndedByItself());
}

TEST(LineRate, LowerOfferIsWhatTheHostUses) {
    TRateRun r({38400});
    const std::string note = r.ChangeLineRate(115200);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{38400}));
    EXPECT_EQ(r.Garmin.LineRate(), 38400);
    EXPECT_EQ(note, "The receiver offered 38400 baud for 115200 baud: line at 38400 baud");
}

struct TRefusal {
    const char* Name;
    TReceiverScript Script;
    std::optional<std::int32_t> PortRefuses;
    std::vector<std::int32_t> Switches;
    std::vector<std::string> Requests;
    const char* Note;
    int SettleTicks;  // at least this many ticks after the first switch before the wait ends
};

class LineRateRefused : public ::testing::TestWithParam<TRefusal> {};

TEST_P(LineRateRefused, EndsAtNineThousandSixHundredWithANote) {
    TRateRun r(GetParam().Script);
    r.PortRefuses = GetParam().PortRefuses;
    const std::string note = r.ChangeLineRate(57600);
    EXPECT_EQ(r.Switches, GetParam().Switches);
    EXPECT_EQ(r.Requests(), GetParam().Requests);
    EXPECT_EQ(r.Garmin.LineRate(), 9600);
    EXPECT_EQ(note, GetParam().Note);
    EXPECT_TRUE(r.EndedByItself());
    if (GetParam().SettleTicks > 0) {
        EXPECT_GE(r.Ticks - r.TicksAtSwitch.front(), GetParam().SettleTicks);
    }
    EXPECT_LE(r.Ticks, 6);
}

const std::vector<std::string> PingedOnce = {"PC 28", "PC 48", "PC 10/58"};
const std::vector<std::string> PingedTwice = {"PC 28", "PC 48", "PC 10/58", "PC 10/58"};

INSTANTIATE_TEST_SUITE_P(
    Receivers, LineRateRefused,
    ::testing::Values(TRefusal{"IgnoresTheRequest",
                               {std::nullopt},
                               {},
                               {},
                               Asking,
                               "The receiver did not answer the request for 57600 baud: line at 9600 baud",
                               0},
                      TRefusal{
                          "OffersNineThousandSixHundred", {9600}, {}, {}, Asking, "The receiver stays at 9600 baud", 0},
                      TRefusal{"SilentAfterAccepting",
                               {57600, 0},
                               {},
                               {57600, 9600},
                               PingedOnce,
                               "The receiver did not confirm 57600 baud: line at 9600 baud",
                               3},
                      TRefusal{"SecondPingNeverAcknowledged",
                               {57600, 1},
                               {},
                               {57600, 9600},
                               PingedTwice,
                               "The receiver did not confirm 57600 baud: line at 9600 baud",
                               3},
                      TRefusal{"PortCannotSetTheRate",
                               {57600},
                               57600,
                               {},
                               Asking,
                               "Cannot set 57600 baud on COM1: no: line at 9600 baud",
                               0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The receiver switched and waits for pings that cannot come: the host must not talk to it
// until it is back at 9600.
TEST(LineRate, PortThatCannotSetTheRateWaitsForTheReceiverToFallBack) {
    TRateRun r({57600});
    r.PortRefuses = 57600;
    r.ChangeLineRate(57600);
    EXPECT_GE(r.Ticks, 3);
    EXPECT_EQ(r.Gps.Log.back(), "PC 6/49");
}

TEST(LineRate, ReturnToNineThousandSixHundredGoesOutWithoutIdentification) {
    TRateRun r({115200});
    r.ChangeLineRate(115200);
    r.Gps.FromPc.clear();
    r.Script.Offered = 9600;
    EXPECT_EQ(r.ChangeLineRate(9600), "Line at 9600 baud");
    EXPECT_EQ(r.Requests(), (std::vector<std::string>{"PC 28", "PC 48", "PC 10/58", "PC 10/58"}));
    EXPECT_EQ(r.Gps.Sent().front().PacketId, Pid::AsyncEvents);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200, 9600}));
}

// A run that stopped because the receiver went silent still ends, with the port at 9600.
TEST(LineRate, ReturnToASilentReceiverEndsWithinSecondsAtNineThousandSixHundred) {
    TRateRun r({115200});
    r.ChangeLineRate(115200);
    r.Gps.AckPackets = false;
    r.Gps.Reply = nullptr;
    const int ticksBefore = r.Ticks;
    EXPECT_EQ(r.ChangeLineRate(9600), "The receiver did not answer the request for 9600 baud: line at 9600 baud");
    EXPECT_LE(r.Ticks - ticksBefore, 3);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200, 9600}));
    EXPECT_EQ(r.User.KeepTryingQuestions, 0);
}

TEST(LineRate, PortThatCannotReturnIsReportedAndTheWaitStillEnds) {
    TRateRun r({115200});
    r.ChangeLineRate(115200);
    r.PortRefuses = 9600;
    r.Script.Offered = 9600;
    r.ChangeLineRate(9600);
    EXPECT_EQ(r.User.Errors, (std::vector<std::string>{"Cannot set 9600 baud on COM1: no"}));
    r.Gps.AckPackets = false;
    r.Gps.Reply = nullptr;
    std::vector<std::string> failures;
    r.Garmin.OnFailed = [&](const TLinkFailure& failure) { failures.push_back(failure.Message); };
    r.ChangeLineRate(9600);
    EXPECT_EQ(failures, (std::vector<std::string>{"Cannot set 9600 baud on COM1: no"}));
    EXPECT_TRUE(r.EndedByItself());
    EXPECT_EQ(r.Garmin.LineRate(), 115200);
}

TEST(LineRate, AnswerOutsideARateChangeIsAcknowledgedAndIgnored) {
    TRateRun r({115200});
    r.Gps.Reply = AnswerWith(
        {Product}, {{DeviceCommand::TransferWpt,
                     {{Pid::Records, U16(0)}, Offer(115200), {Pid::XferCmplt, U16(DeviceCommand::TransferWpt)}}}});
    EXPECT_EQ(r.DownloadWaypoints(), TTransferOutcome::Completed);
    EXPECT_TRUE(r.Switches.empty());
    EXPECT_EQ(r.Garmin.LineRate(), 9600);
}

TEST(LineRate, CancelEndsTheChangeWhereItIs) {
    TRateRun r({115200, 0});
    r.User.StepsBeforeCancel = 1000;
    r.Gps.Reply = [&r](const TGarminPacket& p) -> std::vector<TGarminPacket> {
        if (p.PacketId == Pid::ProductRqst) return {Product};
        if (p.PacketId == Pid::BaudRqst) r.Garmin.Cancel("cancelled");
        return {};
    };
    EXPECT_EQ(r.ChangeLineRate(115200), "");
    EXPECT_EQ(r.Garmin.LineRate(), 9600);
    EXPECT_EQ(r.Garmin.CancelReason(), "cancelled");
}

}  // namespace
