// The rate change as part of a run: raised once after the identification, back to 9600 at the
// end however the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "base/QuillonError.h"
#include "garmin/records/RecordBytes.h"
#include "session/SessionRig.h"

namespace {

// Takes the place of a file where only the line rate matters; the empty receiver sends no records
// to write.
class TNoFile : public TDownloadWriter {
public:
    void WriteWaypoint(const TGarminWaypoint&) override {}
    void WriteRoute(const TGarminRoute&) override {}
    void WriteTrack(const TGarminTrack&) override {}
    void Finish() override {}
};

// An empty receiver that offers `offered` for any rate but 9600 and always takes 9600.
struct TRateSession : TSessionRig {
    std::vector<std::int32_t> Switches;

    // The reply is chosen by packet kind; a ping falls through to the empty reply, since it is a
    // command but not a transfer. Without a value in offered, a request for a higher rate goes
    // unanswered too.
    explicit TRateSession(std::optional<std::uint32_t> offered) {
        Line.OnSetRate = [this](std::int32_t baud) { Switches.push_back(baud); };
        Gps.Reply = [offered](const TGarminPacket& p) -> std::vector<TGarminPacket> {
            if (p.PacketId == Pid::ProductRqst) return {ProductData(73, 300, "eTrex Vista")};
            if (p.PacketId == Pid::CommandData && p.Data != U16(DeviceCommand::Ping))
                return {{Pid::Records, U16(0)}, {Pid::XferCmplt, p.Data}};
            if (p.PacketId != Pid::BaudRqst) return {};
            const std::uint32_t asked = TRecordReader(p.Data).U32(0);
            if (asked != BaseLineRate && !offered) return {};
            // With 38400 offered, a request for 115200 is granted 38400, while one for 9600 is
            // granted as asked, so the receiver never blocks the return.
            return {{Pid::BaudAcpt, U32(asked == BaseLineRate ? asked : *offered)}};
        };
        Receiver.SetLineRate(115200);
    }
    TSessionResult Download() {
        return TSessionRig::Download("x.ovl", [](const std::string&) { return std::make_unique<TNoFile>(); });
    }
};

TEST(SessionLineRate, RaisedBeforeTheFirstTransferAndBackAtTheEnd) {
    TRateSession r(38400);
    EXPECT_TRUE(r.Download().Completed());
    EXPECT_EQ(r.User.Entries,
              (std::vector<std::string>{"Changing the line to 115200 baud",
                                        "note: The receiver offered 38400 baud for 115200 baud: line at 38400 baud",
                                        "Downloading waypoints", "Downloading routes", "Downloading tracks",
                                        "Returning the line to 9600 baud", "note: Line at 9600 baud"}));
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{38400, 9600}));
    // Identified once at 9600 for the change, then again at the new rate by each transfer.
    const auto first = std::find(r.Gps.Log.begin(), r.Gps.Log.end(), "PC 48");
    // A search that ends at first returns first when nothing matches: this line demands that PC
    // 254 came before PC 48, the next that PC 10/7 did not.
    EXPECT_NE(std::find(r.Gps.Log.begin(), first, "PC 254"), first);
    EXPECT_EQ(std::find(r.Gps.Log.begin(), first, "PC 10/7"), first);

    r.User.Entries.clear();
    TUploadPlan plan;
    plan.Waypoints.resize(1);
    EXPECT_TRUE(r.Upload(plan).Completed());
    EXPECT_EQ(r.User.Entries.front(), "Changing the line to 115200 baud");
    EXPECT_EQ(r.User.Entries.back(), "note: Line at 9600 baud");
    // Entries was cleared but Switches was not, so the list holds both runs: up and back for each.
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{38400, 9600, 38400, 9600}));
}

TEST(SessionLineRate, StoppedRunStillReturnsToNineThousandSixHundred) {
    TRateSession r(115200);
    r.User.OnTransferStarting = [&r](const std::string& title) {
        // Stops from within the announcement of the second transfer, so the line is already at
        // 115200 when the run ends early.
        if (title == "Downloading routes") r.Session.Stop(TStopReason::Cancelled, "cancelled");
    };
    const TSessionResult result = r.Download();
    EXPECT_EQ(result.Reason, TStopReason::Cancelled);
    EXPECT_EQ(r.User.Entries.back(), "note: Line at 9600 baud");
    EXPECT_EQ(r.Switches, (std::vector<std::int32_t>{115200, 9600}));
}

TEST(SessionLineRate, ReceiverThatIgnoresTheRequestGivesACompleteRunAtNineThousandSixHundred) {
    TRateSession r(std::nullopt);
    EXPECT_TRUE(r.Download().Completed());
    EXPECT_EQ(r.User.Entries[1], "note: The receiver did not answer the request for 115200 baud: line at 9600 baud");
    EXPECT_EQ(r.User.Entries.back(), "Downloading tracks");
    // No answer means the port was never switched, so there is nothing to undo and the tracks are
    // the last entry.
    EXPECT_TRUE(r.Switches.empty());
}

TEST(SessionLineRate, PortThatCannotReturnFailsTheRun) {
    TRateSession r(115200);
    r.Line.OnSetRate = [&r](std::int32_t baud) {
        // Raising the rate works and only the way back throws, which must make the whole run a
        // failed one.
        if (baud == BaseLineRate) throw TQuillonError("Cannot set 9600 baud on COM1: gone");
        r.Switches.push_back(baud);
    };
    // The old reply is copied into the new lambda; calling r.Gps.Reply from inside would call
    // itself without end. Acknowledgements stop at the track command, and the result must still
    // carry the port's message.
    r.Gps.Reply = [reply = r.Gps.Reply, &r](const TGarminPacket& p) {
        if (p.PacketId == Pid::CommandData && p.Data == U16(DeviceCommand::TransferTrk)) r.Gps.AckPackets = false;
        return reply(p);
    };
    const TSessionResult result = r.Download();
    EXPECT_EQ(result.Reason, TStopReason::Failed);
    EXPECT_EQ(result.Message, "Cannot set 9600 baud on COM1: gone");
}

}  // namespace
