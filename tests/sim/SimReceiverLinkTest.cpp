// The receiver's side of the link: acknowledgements, its own stop-and-wait sending with
// resends, and a host that repeats or restarts.
#include <gtest/gtest.h>

#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/SimHost.h"

namespace {

// Each test gets a fresh receiver with the built-in data set and a host joined to it. No clock
// runs: time passes for the receiver only when a test calls Tick, so timeouts are counted exactly.
class SimLink : public ::testing::Test {
protected:
    TSimConfig Config() {
        TSimConfig c;
        // An unanswered packet is sent again after three ticks, at most twice, so one packet goes
        // out no more than three times.
        c.ResendTicks = 3;
        c.MaxResends = 2;
        return c;
    }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) Sim.Tick();
    }

    // Sim must stand before Host, since members are built in declaration order and Host is built
    // on Sim. Config() runs before either exists and must not read them.
    TSimReceiver Sim{Config(), ParseDataSet(BuiltinDataSetJson())};
    TSimHost Host{Sim};
};

TEST_F(SimLink, ResendsAfterTimeoutAndNakAndIgnoresOtherAcks) {
    Host.Send(Command(DeviceCommand::TransferWpt));
    // Drops the ACK of the command and the first Records packet, so that what follows is a resend.
    Host.TakeNew();
    Tick(2);
    EXPECT_TRUE(Host.TakeNew().empty());
    Tick(1);
    EXPECT_EQ(Ids(Host.TakeNew()), (std::vector<std::uint8_t>{Pid::Records}));
    // A NAK brings the packet back at once, without a tick.
    Host.Send({Pid::Nak, U16Data(Pid::Records)});
    EXPECT_EQ(Ids(Host.TakeNew()), (std::vector<std::uint8_t>{Pid::Records}));
    // Neither an ACK for another packet nor one with no packet id in it may move the transfer on;
    // Records is still waiting.
    Host.Send(AckOf(Pid::WptData));
    Host.Send({Pid::Ack, ""});
    EXPECT_TRUE(Host.TakeNew().empty());
    Host.Send(AckOf(Pid::Records));
    EXPECT_EQ(Ids(Host.TakeNew()), (std::vector<std::uint8_t>{Pid::WptData}));
}

TEST_F(SimLink, GivesUpATransferTheHostNoLongerAnswers) {
    Host.Send(Command(DeviceCommand::TransferWpt));
    // Ten resend intervals are far more than two resends take, so a third one would show up here.
    Tick(3 * 10);
    // The first sending and two resends, and nothing behind it.
    EXPECT_EQ(Ids(Host.TakeNew()), (std::vector<std::uint8_t>{Pid::Ack, Pid::Records, Pid::Records, Pid::Records}));
    // An ACK that comes after the receiver gave up must not bring the transfer back to life.
    Host.Send(AckOf(Pid::Records));
    EXPECT_TRUE(Host.TakeNew().empty());
    // and it still serves the next host
    EXPECT_EQ(Ids(Host.Converse({Pid::ProductRqst, ""})), (std::vector<std::uint8_t>{Pid::ProductData}));
}

TEST_F(SimLink, ARepeatedPacketIsAcknowledgedAgainButActedOnOnce) {
    const TGarminPacket header{Pid::RteHdr, std::string("\x01"
                                                        "TOUR" +
                                                        std::string(16, ' '))};
    Host.Send(header);
    Host.Send(header);
    EXPECT_EQ(Host.TakeNew(), (std::vector<TGarminPacket>{AckOf(Pid::RteHdr), AckOf(Pid::RteHdr)}));
    EXPECT_EQ(Sim.Uploads().Routes.size(), 1u);
    // The log of raw packets holds both copies, while the decoded route above was made once.
    EXPECT_EQ(Sim.Uploads().Packets.size(), 2u);

    Host.Send(Command(DeviceCommand::TransferWpt));
    Host.Send(Command(DeviceCommand::TransferWpt));  // its ACK was lost on the way back
    Host.TakeNew();
    // Had the repeated command started a second transfer, more than these seven packets would
    // come.
    const std::vector<TGarminPacket> rest = Host.Converse(AckOf(Pid::Records));
    EXPECT_EQ(rest.size(), 6u + 1u);  // the waypoints and transfer complete, once
}

TEST_F(SimLink, AProductRequestStartsOver) {
    Host.Send(Command(DeviceCommand::TransferTrk));
    Host.Send(AckOf(Pid::Records));
    Host.TakeNew();
    const std::vector<TGarminPacket> answer = Host.Converse({Pid::ProductRqst, ""});
    EXPECT_EQ(Ids(answer), (std::vector<std::uint8_t>{Pid::ProductData}));
    Host.TakeNew();
    // Neither the interrupted track transfer nor the product answer may be sent again later.
    Tick(3 * 10);
    EXPECT_TRUE(Host.TakeNew().empty());
}

TEST_F(SimLink, AbortCommandDropsTheTransfer) {
    Host.Send(Command(DeviceCommand::TransferWpt));
    Host.Send(AckOf(Pid::Records));
    Host.Send(Command(0));
    Host.TakeNew();
    // This ACK would have fetched the second waypoint if the transfer were still running.
    Host.Send(AckOf(Pid::WptData));
    Tick(3 * 10);
    EXPECT_TRUE(Host.TakeNew().empty());
}

TEST_F(SimLink, InputArrivingWhileAPacketIsHandledWaitsItsTurn) {
    // A host wired in-process answers inside the receiver's output callback.
    Sim.OnOutput = [this](const std::string& bytes) {
        Host.Bytes += bytes;
        TFrameParser parser([this](const TGarminPacket& p) {
            Host.Received.push_back(p);
            // Receive is entered again here while the receiver is still inside its own output
            // call, so it has to put the ACK aside until the current packet is done. ACKs
            // themselves are not answered, or the two sides would never stop.
            if (p.PacketId != Pid::Ack) Sim.Receive(BuildFrame(AckOf(p.PacketId)));
        });
        parser.ReceiveData(bytes);
    };
    Host.Send(Command(DeviceCommand::TransferWpt));
    EXPECT_EQ(Host.Received.back(), (TGarminPacket{Pid::XferCmplt, U16Data(DeviceCommand::TransferWpt)}));
    // One ACK for the command, then Records, six waypoints and the transfer complete.
    EXPECT_EQ(Host.Received.size(), 1u + 8u);
}

}  // namespace
