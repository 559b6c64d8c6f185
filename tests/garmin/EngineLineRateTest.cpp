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
    std::int64_t DeafMs = 0;                              // pings within this time after the host's switch garble
};

// The host ticks every 50 ms; times are those of the receiver's clock.
struct TRateRun : TEngineRig {
    std::vector<std::int32_t> Switches;     // every rate the host's port was set to
    std::vector<std::string> LineAtSwitch;  // the last entry on the line when it was
    std::vector<std::int64_t> SwitchedAt;
    std::vector<std::int64_t> PingedAt;
    std::int64_t AnsweredAt = -1;             // when the answer to the request went out
    std::optional<std::int32_t> PortRefuses;  // the port throws for this rate
    TReceiverScript Script;
    int Pings = 0;

    explicit TRateRun(TReceiverScript script) : Script(script) {
        Gps.TickMs = TickMilliseconds;
        Line.OnSetRate = [this](std::int32_t baud) {
            if (PortRefuses == baud) throw TQuillonError("Cannot set " + std::to_string(baud) + " baud on COM1: no");
            Switches.push_back(baud);
            LineAtSwitch.push_back(Gps.Log.empty() ? "" : Gps.Log.back());
            SwitchedAt.push_back(Gps.Now);
        };
        Gps.AckPackets = false;  // the script acknowledges, and only what it hears
        Gps.Reply = [this](const TGarminPacket& p) -> std::vector<TGarminPacket> {
            if (IsCommand(p, DeviceCommand::Ping)) {
                PingedAt.push_back(Gps.Now);
                const bool heard = Gps.Now - SwitchedAt.back() >= Script.DeafMs;
                if (heard && ++Pings <= Script.PingsAnswered) return {AckOf(p.PacketId)};
                return {};
            }
            std::vector<TGarminPacket> answer{AckOf(p.PacketId)};
            if (p.PacketId == Pid::ProductRqst) answer.push_back(Product);
            if (p.PacketId == Pid::BaudRqst && Script.Offered) {
                AnsweredAt = Gps.Now;
                answer.push_back(Offer(*Script.Offered));
            }
            return answer;
        };
    }

    // What the PC sent after the identification, acknowledgements and pings left out.
    std::vector<std::string> Requests() const {
        std::vector<std::string> sent;
        for (const TGarminPacket& p : Gps.Sent())
            if (p.PacketId != Pid::ProductRqst && !IsCommand(p, DeviceCommand::Ping)) sent.push_back(Describe("PC", p));
        return sent;
    }
};

const std::vector<std::string> Asking = {"PC 28", "PC 48"};

TEST(LineRate, AcceptedRateIsTakenOnceTheAckOfItsOfferHasLeftAndProvenByTwoPings) {
    TRateRun r({115200});
    const std::string note = r.ChangeLineRate(115200);
    EXPECT_EQ(r.Gps.SentIds().front(), Pid::ProductRqst);  // identified at 9600 first
    EXPECT_EQ(r.Requests(), Asking);
    EXPECT_EQ(r.Gps.Sent()[1].Data, std::string(2, '\0'));
    EXPECT_EQ(r.Gps.Sent()[2].Data, "\x00\xC2\x01\x00"s);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200}));
    EXPECT_EQ(r.LineAtSwitch, (std::vector<std::string>{"PC 6/49"}));
    // The ACK's 8 bytes need 9 ms at 9600; then at least 100 ms more.
    EXPECT_GE(r.SwitchedAt.front() - r.AnsweredAt, 109);
    EXPECT_LE(r.SwitchedAt.front() - r.AnsweredAt, 250);
    EXPECT_EQ(r.PingedAt.size(), 2u);
    EXPECT_EQ(r.Garmin.LineRate(), 115200);
    EXPECT_EQ(note, "Line at 115200 baud");
    EXPECT_TRUE(r.EndedByItself());
}

// A receiver that switches later than the host garbles the first pings: they go again every
// 150 to 250 ms until one is heard, within its two seconds.
TEST(LineRate, PingsGoAgainUntilTheReceiverHearsOne) {
    for (const std::int64_t deaf : {0, 150, 400, 1700}) {
        SCOPED_TRACE(deaf);
        TRateRun r({115200, std::numeric_limits<int>::max(), deaf});
        EXPECT_EQ(r.ChangeLineRate(115200), "Line at 115200 baud");
        ASSERT_GE(r.PingedAt.size(), 2u);
        EXPECT_EQ(r.Pings, 2);
        EXPECT_GE(r.PingedAt[r.PingedAt.size() - 2] - r.SwitchedAt.front(), deaf);
        for (std::size_t i = 1; i + 1 < r.PingedAt.size(); ++i) {
            EXPECT_GE(r.PingedAt[i] - r.PingedAt[i - 1], 150) << i;
            EXPECT_LE(r.PingedAt[i] - r.PingedAt[i - 1], 250) << i;
        }
    }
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
    const char* Note;
    std::int64_t SettleMs;  // at least this long after the first switch before the wait ends
};

class LineRateRefused : public ::testing::TestWithParam<TRefusal> {};

TEST_P(LineRateRefused, EndsAtNineThousandSixHundredWithANote) {
    TRateRun r(GetParam().Script);
    r.PortRefuses = GetParam().PortRefuses;
    const std::string note = r.ChangeLineRate(57600);
    EXPECT_EQ(r.Switches, GetParam().Switches);
    EXPECT_EQ(r.Requests(), Asking);
    EXPECT_EQ(r.Garmin.LineRate(), 9600);
    EXPECT_EQ(note, GetParam().Note);
    EXPECT_TRUE(r.EndedByItself());
    if (GetParam().SettleMs > 0) {
        EXPECT_GE(r.Gps.Now - r.SwitchedAt.front(), GetParam().SettleMs);
    }
    EXPECT_LE(r.Gps.Now, 6000);
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, LineRateRefused,
    ::testing::Values(
        TRefusal{"IgnoresTheRequest",
                 {std::nullopt},
                 {},
                 {},
                 "The receiver did not answer the request for 57600 baud: line at 9600 baud",
                 0},
        TRefusal{"OffersNineThousandSixHundred", {9600}, {}, {}, "The receiver stays at 9600 baud", 0},
        TRefusal{"SilentAfterAccepting",
                 {57600, 0},
                 {},
                 {57600, 9600},
                 "The receiver did not confirm 57600 baud: line at 9600 baud",
                 3000},
        TRefusal{"NeverHearsAPingInTime",
                 {57600, std::numeric_limits<int>::max(), 2500},
                 {},
                 {57600, 9600},
                 "The receiver did not confirm 57600 baud: line at 9600 baud",
                 3000},
        TRefusal{"SecondPingNeverAcknowledged",
                 {57600, 1},
                 {},
                 {57600, 9600},
                 "The receiver did not confirm 57600 baud: line at 9600 baud",
                 3000},
        TRefusal{
            "PortCannotSetTheRate", {57600}, 57600, {}, "Cannot set 57600 baud on COM1: no: line at 9600 baud", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The receiver switched and waits for pings that cannot come: the host must not talk to it
// until it is back at 9600.
TEST(LineRate, PortThatCannotSetTheRateWaitsForTheReceiverToFallBack) {
    TRateRun r({57600});
    r.PortRefuses = 57600;
    r.ChangeLineRate(57600);
    EXPECT_GE(r.Gps.Now - r.AnsweredAt, 3000);
    EXPECT_EQ(r.Gps.Log.back(), "PC 6/49");
}

TEST(LineRate, ReturnToNineThousandSixHundredGoesOutWithoutIdentification) {
    TRateRun r({115200});
    r.ChangeLineRate(115200);
    r.Gps.FromPc.clear();
    r.PingedAt.clear();
    r.Script.Offered = 9600;
    EXPECT_EQ(r.ChangeLineRate(9600), "Line at 9600 baud");
    EXPECT_EQ(r.Requests(), Asking);
    EXPECT_EQ(r.PingedAt.size(), 2u);
    EXPECT_EQ(r.Gps.Sent().front().PacketId, Pid::AsyncEvents);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200, 9600}));
}

// A run that stopped because the receiver went silent still ends, with the port at 9600.
TEST(LineRate, ReturnToASilentReceiverEndsWithinSecondsAtNineThousandSixHundred) {
    TRateRun r({115200});
    r.ChangeLineRate(115200);
    r.Gps.AckPackets = false;
    r.Gps.Reply = nullptr;
    const std::int64_t before = r.Gps.Now;
    EXPECT_EQ(r.ChangeLineRate(9600), "The receiver did not answer the request for 9600 baud: line at 9600 baud");
    EXPECT_LE(r.Gps.Now - before, 3000);
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200, 9600}));
    EXPECT_EQ(r.User.KeepTryingQuestions, 0);
}

// The port switches in the host's tick: its failure is the link's, and the wait still ends.
TEST(LineRate, PortThatCannotReturnIsReportedAndTheWaitStillEnds) {
    TRateRun r({115200});
    r.ChangeLineRate(115200);
    r.PortRefuses = 9600;
    std::vector<std::string> failures;
    r.Garmin.OnFailed = [&](const TLinkFailure& failure) { failures.push_back(failure.Message); };
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        r.Script.Offered = 9600;
        if (silent) {
            r.Gps.AckPackets = false;
            r.Gps.Reply = nullptr;
        }
        failures.clear();
        r.ChangeLineRate(9600);
        EXPECT_EQ(failures, (std::vector<std::string>{"Cannot set 9600 baud on COM1: no"}));
        EXPECT_TRUE(r.EndedByItself());
        EXPECT_EQ(r.Garmin.LineRate(), 115200);
    }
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
    r.Gps.AckPackets = true;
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
