#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "garmin/FakeTransferUi.h"
#include "garmin/QuillonError.h"
#include "garmin/link/GarminLink.h"

namespace {

const std::string InitTimeoutText =
    "Garmin Initialisierung Timeout\r\nBitte stellen Sie Ihr GPS auf GARMIN Protokoll und klicken OK";

// The link with a wire that parses every frame back into a packet, and a dispatcher that
// acknowledges like the component does.
class TProbeLink : public TGarminLink {
public:
    using TGarminLink::Parser;
    using TGarminLink::QueueProgress;
    using TGarminLink::SendAck;
    using TGarminLink::SendCommand;
    using TGarminLink::SendPacket;
    using TGarminLink::Timeout;
    using TGarminLink::TxCapacity;
    using TGarminLink::TxCount;
    using TGarminLink::TxHead;

    bool Connected = true;
    TFakeUi Ui;
    std::unique_ptr<TXferStatus> Status;
    std::vector<TGarPacket> Line;  // what went out, in order

    void Ack(std::uint8_t id, std::string tail = std::string(1, '\0')) {
        ReceiveData(BuildFrame({Pid::Ack, static_cast<char>(id) + tail}));
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) TimerTick();
    }

protected:
    bool CanTransmit() const override { return Connected; }
    void TransmitFrame(const std::string& frame) override { Wire.ReceiveData(frame); }
    TXferStatus* StatusDialog() override { return Status.get(); }
    bool AskInitTimeout(const std::string& text) override { return Ui.AskInitTimeout(text); }
    void HandlePacket(const TGarPacket& packet) override {
        if (packet.PacketId == Pid::Ack)
            HandleAck(packet);
        else if (packet.PacketId == Pid::Nak)
            ResendHead();
    }

private:
    TFrameParser Wire{[this](const TGarPacket& p) { Line.push_back(p); }};
};

TGarPacket Numbered(int i) { return {Pid::WptData, {static_cast<char>(i & 0xFF), static_cast<char>(i >> 8)}}; }

// Acknowledges until the queue is empty; every ACK must put exactly the next packet on the line.
void AckAllInOrder(TProbeLink& link, int first, int total) {
    for (int i = first; i < total; ++i) {
        ASSERT_EQ(link.Line.size(), static_cast<std::size_t>(i + 1)) << "before ACK " << i;
        EXPECT_EQ(link.Line.back(), Numbered(i));
        link.Ack(Pid::WptData);
    }
    EXPECT_EQ(link.TxCount, 0);
    EXPECT_EQ(link.Line.size(), static_cast<std::size_t>(total));
}

TEST(SendQueue, TwoHundredFiftyPacketsGoOutOneAtATimeInOrder) {
    TProbeLink link;
    for (int i = 0; i < 250; ++i) link.SendPacket(Numbered(i));
    EXPECT_EQ(link.Line.size(), 1u);
    EXPECT_EQ(link.TxCapacity, 300);
    EXPECT_EQ(link.TxCount, 250);
    AckAllInOrder(link, 0, 250);
}

TEST(SendQueue, GrowthWithHeadMidRingKeepsOrder) {
    TProbeLink link;
    for (int i = 0; i < 60; ++i) link.SendPacket(Numbered(i));
    for (int i = 0; i < 50; ++i) link.Ack(Pid::WptData);
    ASSERT_EQ(link.TxHead, 50);
    for (int i = 60; i < 150; ++i) link.SendPacket(Numbered(i));  // fills the ring, wrapping round
    ASSERT_EQ(link.TxCapacity, 100);
    link.SendPacket(Numbered(150));  // one more grows it
    EXPECT_EQ(link.TxHead, 0);
    EXPECT_EQ(link.TxCapacity, 300);
    EXPECT_EQ(link.TxCount, 101);
    AckAllInOrder(link, 50, 151);
}

TEST(SendQueue, AcknowledgementsThatMatchNothingChangeNothing) {
    struct Case {
        const char* legend;
        std::string ackData;
    };
    const Case cases[] = {{"other packet", std::string("\x1B\x00", 2)}, {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TProbeLink link;
        link.SendPacket(Numbered(0));
        link.SendPacket(Numbered(1));
        link.ReceiveData(BuildFrame({Pid::Ack, c.ackData}));
        EXPECT_EQ(link.TxCount, 2);
        EXPECT_EQ(link.Line.size(), 1u);
        link.Ticks(4);
        EXPECT_EQ(link.Line.size(), 1u);
        link.Ticks(1);  // the timeout kept running: the head goes out again
        ASSERT_EQ(link.Line.size(), 2u);
        EXPECT_EQ(link.Line.back(), Numbered(0));
    }
}

TEST(SendQueue, AckLooksAtItsFirstByteOnly) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    link.SendPacket(Numbered(1));
    link.Ack(Pid::WptData, std::string("\x99\x98\x97", 3));
    EXPECT_EQ(link.TxCount, 1);
    EXPECT_EQ(link.Line.back(), Numbered(1));
}

TEST(SendQueue, NakResendsTheHeadAtOnceAndRearms) {
    TProbeLink link;
    link.ReceiveData(BuildFrame({Pid::Nak, ""}));  // empty queue: nothing
    EXPECT_TRUE(link.Line.empty());

    link.SendPacket(Numbered(7));
    link.SendPacket(Numbered(8));
    link.Ticks(3);
    link.ReceiveData(BuildFrame({Pid::Nak, std::string("\x23\x00", 2)}));
    ASSERT_EQ(link.Line.size(), 2u);
    EXPECT_EQ(link.Line.back(), Numbered(7));
    EXPECT_EQ(link.Timeout, 5);
}

TEST(SendQueue, AckAndNakLeaveAtOnceWhileOthersWait) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    link.SendPacket(Numbered(1));
    link.SendAck(0xFF);
    link.SendPacket({Pid::Nak, ""});
    ASSERT_EQ(link.Line.size(), 3u);
    EXPECT_EQ(link.Line[1], (TGarPacket{Pid::Ack, std::string("\xFF\x00", 2)}));
    EXPECT_EQ(link.Line[2], (TGarPacket{Pid::Nak, ""}));
    EXPECT_EQ(link.TxCount, 2);
    link.Ticks(10);  // never timed or sent again
    EXPECT_EQ(std::count(link.Line.begin(), link.Line.end(), Numbered(0)), 3);
}

TEST(SendQueue, CommandIsLittleEndian) {
    TProbeLink link;
    link.SendCommand(0x0132);
    ASSERT_EQ(link.Line.size(), 1u);
    EXPECT_EQ(link.Line[0], (TGarPacket{Pid::CommandData, std::string("\x32\x01", 2)}));
}

TEST(SendQueue, WithoutTransmitterNothingIsSentOrQueued) {
    TProbeLink link;
    link.Connected = false;
    link.SendPacket(Numbered(0));
    link.SendAck(35);
    EXPECT_EQ(link.TxCount, 0);
    EXPECT_EQ(link.Timeout, 0);
}

TEST(SendQueue, OversizedPacketIsRefusedBeforeItIsQueued) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    EXPECT_THROW(link.SendPacket({Pid::WptData, std::string(256, 'x')}), TQuillonError);
    EXPECT_EQ(link.TxCount, 1);
    link.Ack(Pid::WptData);
    EXPECT_EQ(link.TxCount, 0);
    EXPECT_EQ(link.Line.size(), 1u);
}

TEST(SendQueue, ProductRequestTimesOutFirstAfterTwoTicksThenAfterFive) {
    TProbeLink link;
    link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 1u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 2u);
    ASSERT_EQ(link.Ui.InitTimeoutTexts.size(), 1u);
    EXPECT_EQ(link.Ui.InitTimeoutTexts[0], InitTimeoutText);
    link.Ticks(4);
    EXPECT_EQ(link.Line.size(), 2u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 3u);
    EXPECT_EQ(link.Ui.InitTimeoutTexts.size(), 2u);
}

TEST(SendQueue, OtherPacketsTimeOutAfterFiveTicksWithoutQuestion) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    link.Ticks(4);
    EXPECT_EQ(link.Line.size(), 1u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 2u);
    EXPECT_TRUE(link.Ui.InitTimeoutTexts.empty());
    link.Ack(Pid::WptData);
    link.Ticks(20);  // disarmed
    EXPECT_EQ(link.Line.size(), 2u);
}

TEST(SendQueue, TimeoutQuestionClearsTheParserAndCancelEndsTheWait) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "OK" : "Cancel");
        TProbeLink link;
        link.Status = link.Ui.CreateStatusDialog();
        link.Ui.InitTimeoutAnswer = answer;
        link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});
        link.ReceiveData("$GPRMC,123");  // a receiver talking NMEA
        ASSERT_EQ(link.Parser().RxBuffer()[0], '$');
        link.Ticks(2);
        EXPECT_TRUE(link.Parser().RxBuffer().empty());
        EXPECT_EQ(link.Line.size(), 2u);  // asked again whatever the answer
        EXPECT_EQ(link.Ui.LastDialog().EndOkCalls, answer ? 0 : 1);
        link.Ack(Pid::ProductRqst);  // frames are heard again
        EXPECT_EQ(link.TxCount, 0);
    }
}

TEST(SendQueue, UploadProgressFollowsAcksAndLastAckEndsTheWait) {
    TProbeLink link;
    link.Status = link.Ui.CreateStatusDialog();
    for (int i = 0; i < 4; ++i) link.SendPacket(Numbered(i));
    link.Status->SetMax(3);
    link.QueueProgress = true;
    for (int i = 0; i < 4; ++i) link.Ack(Pid::WptData);
    EXPECT_EQ(link.Ui.LastDialog().Progress, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(link.Ui.LastDialog().EndOkCalls, 1);
}

TEST(SendQueue, DownloadQueueEndsNothing) {
    TProbeLink link;
    link.Status = link.Ui.CreateStatusDialog();
    link.SendCommand(7);
    link.Ack(Pid::CommandData);
    EXPECT_EQ(link.TxCount, 0);
    EXPECT_TRUE(link.Ui.LastDialog().Progress.empty());
    EXPECT_EQ(link.Ui.LastDialog().EndOkCalls, 0);
}

}  // namespace
