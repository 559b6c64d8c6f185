#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/MemoryChannel.h"
#include "garmin/link/SerialLink.h"

namespace {

// The link on a line in memory whose far end parses every frame back into a packet; it records
// what the link hands up and reports.
struct TProbeLine {
    TMemoryChannel Memory;
};

class TProbeLink : private TProbeLine, public TSerialLink {
public:
    TProbeLink() : TSerialLink(Memory) {
        Memory.OnWrite = [this](const std::string& frame) {
            if (!Connected) throw TQuillonError("COM1 is not open");
            Wire.ReceiveData(frame);
        };
        OnPacket = [this](const TGarminPacket& packet) {
            Handled.push_back(packet);
            LineAtHandling.push_back(Line.size());
        };
        OnQueueAdvanced = [this](std::int32_t remaining) { Remaining.push_back(remaining); };
        OnRequestUnanswered = [this] {
            ++UnansweredRequests;
            Resend();
        };
        OnFailed = [this](const TLinkFailure& failure) {
            Failures.push_back(failure.Message);
            Faults.push_back(failure.Fault);
        };
    }

    bool Connected = true;
    std::vector<TGarminPacket> Line;      // what went out, in order
    std::vector<TGarminPacket> Handled;   // what the owner was handed
    std::vector<std::int32_t> Remaining;  // queue progress reported
    std::vector<std::string> Failures;
    std::vector<TLinkFault> Faults;
    int UnansweredRequests = 0;
    // What was on the line when the owner was handed each packet.
    std::vector<std::size_t> LineAtHandling;

    void Ack(std::uint8_t id, std::string tail = std::string(1, '\0')) {
        ReceiveData(BuildFrame({Pid::Ack, static_cast<char>(id) + tail}));
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) TimerTick(1000);
    }

private:
    TFrameParser Wire{[this](const TGarminPacket& p) { Line.push_back(p); }};
};

TGarminPacket Numbered(int i) { return {Pid::WptData, {static_cast<char>(i & 0xFF), static_cast<char>(i >> 8)}}; }

// Acknowledges until the queue is empty; every ACK must put exactly the next packet on the line.
void AckAllInOrder(TProbeLink& link, int first, int total) {
    for (int i = first; i < total; ++i) {
        ASSERT_EQ(link.Line.size(), static_cast<std::size_t>(i + 1)) << "before ACK " << i;
        EXPECT_EQ(link.Line.back(), Numbered(i));
        link.Ack(Pid::WptData);
    }
    EXPECT_EQ(link.WaitingPackets(), 0u);
    EXPECT_EQ(link.Line.size(), static_cast<std::size_t>(total));
}

TEST(SendQueue, TwoHundredFiftyPacketsGoOutOneAtATimeInOrder) {
    TProbeLink link;
    for (int i = 0; i < 250; ++i) link.SendPacket(Numbered(i));
    EXPECT_EQ(link.Line.size(), 1u);
    EXPECT_EQ(link.WaitingPackets(), 250u);
    AckAllInOrder(link, 0, 250);
}

// The queue grows while most of its packets are through: order holds.
TEST(SendQueue, PacketsQueuedWhileOthersAreAcknowledgedKeepOrder) {
    TProbeLink link;
    for (int i = 0; i < 60; ++i) link.SendPacket(Numbered(i));
    for (int i = 0; i < 50; ++i) link.Ack(Pid::WptData);
    for (int i = 60; i < 151; ++i) link.SendPacket(Numbered(i));
    EXPECT_EQ(link.WaitingPackets(), 101u);
    AckAllInOrder(link, 50, 151);
}

TEST(SendQueue, AcknowledgementsThatMatchNothingChangeNothing) {
    struct TCase {
        const char* Legend;
        std::string AckData;
    };
    const TCase cases[] = {{"other packet", std::string("\x1B\x00", 2)}, {"empty", ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TProbeLink link;
        link.SendPacket(Numbered(0));
        link.SendPacket(Numbered(1));
        link.ReceiveData(BuildFrame({Pid::Ack, c.AckData}));
        EXPECT_EQ(link.WaitingPackets(), 2u);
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
    EXPECT_EQ(link.WaitingPackets(), 1u);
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
    link.Ticks(4);  // rearmed for the full time
    EXPECT_EQ(link.Line.size(), 2u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 3u);
}

TEST(SendQueue, AckAndNakLeaveAtOnceWhileOthersWait) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    link.SendPacket(Numbered(1));
    link.SendPacket({Pid::Ack, std::string("\xFF\x00", 2)});
    link.SendPacket({Pid::Nak, ""});
    ASSERT_EQ(link.Line.size(), 3u);
    EXPECT_EQ(link.Line[1], (TGarminPacket{Pid::Ack, std::string("\xFF\x00", 2)}));
    EXPECT_EQ(link.Line[2], (TGarminPacket{Pid::Nak, ""}));
    EXPECT_EQ(link.WaitingPackets(), 2u);
    link.Ticks(10);  // never timed or sent again
    EXPECT_EQ(std::count(link.Line.begin(), link.Line.end(), Numbered(0)), 3);
}

TEST(SendQueue, CommandIsLittleEndian) {
    TProbeLink link;
    link.SendPacket(CommandPacket(0x0132));
    ASSERT_EQ(link.Line.size(), 1u);
    EXPECT_EQ(link.Line[0], (TGarminPacket{Pid::CommandData, std::string("\x32\x01", 2)}));
}

// A port that refuses to write: sending throws, and a received packet whose acknowledgement
// cannot go out is reported as the link's failure and not handed up.
TEST(SendQueue, ChannelThatRefusesWritesFailsTheSendAndTheAcknowledgement) {
    TProbeLink link;
    link.Connected = false;
    EXPECT_THROW(link.SendPacket(Numbered(0)), TQuillonError);
    link.ReceiveData(BuildFrame({Pid::WptData, "x"}));
    EXPECT_EQ(link.Failures, std::vector<std::string>{"COM1 is not open"});
    EXPECT_TRUE(link.Handled.empty());
    EXPECT_TRUE(link.Line.empty());
}

TEST(SendQueue, OversizedPacketIsRefusedBeforeItIsQueued) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    EXPECT_THROW(link.SendPacket({Pid::WptData, std::string(256, 'x')}), TQuillonError);
    EXPECT_EQ(link.WaitingPackets(), 1u);
    link.Ack(Pid::WptData);
    EXPECT_EQ(link.WaitingPackets(), 0u);
    EXPECT_EQ(link.Line.size(), 1u);
}

TEST(SendQueue, ProductRequestTimesOutFirstAfterTwoTicksThenAfterFive) {
    TProbeLink link;
    link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 1u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 2u);
    EXPECT_EQ(link.UnansweredRequests, 1);
    link.Ticks(4);
    EXPECT_EQ(link.Line.size(), 2u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 3u);
    EXPECT_EQ(link.UnansweredRequests, 2);
}

TEST(SendQueue, OtherPacketsTimeOutAfterFiveTicksWithoutQuestion) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    link.Ticks(4);
    EXPECT_EQ(link.Line.size(), 1u);
    link.Ticks(1);
    EXPECT_EQ(link.Line.size(), 2u);
    EXPECT_EQ(link.UnansweredRequests, 0);
    link.Ack(Pid::WptData);
    link.Ticks(20);  // disarmed
    EXPECT_EQ(link.Line.size(), 2u);
}

TEST(SendQueue, IdentificationTimeoutClearsTheParserAndAsksAgain) {
    TProbeLink link;
    link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});
    link.ReceiveData("$GPRMC,123");  // a receiver talking NMEA
    ASSERT_EQ(link.Parser().CollectedFrame()[0], '$');
    link.Ticks(2);
    EXPECT_EQ(link.UnansweredRequests, 1);
    EXPECT_TRUE(link.Parser().CollectedFrame().empty());
    EXPECT_EQ(link.Line.size(), 2u);
    link.Ack(Pid::ProductRqst);  // frames are heard again
    EXPECT_EQ(link.WaitingPackets(), 0u);
}

TEST(SendQueue, EveryAckReportsWhatStillWaits) {
    TProbeLink link;
    for (int i = 0; i < 4; ++i) link.SendPacket(Numbered(i));
    for (int i = 0; i < 4; ++i) link.Ack(Pid::WptData);
    EXPECT_EQ(link.Remaining, (std::vector<std::int32_t>{3, 2, 1, 0}));
    link.Ack(Pid::WptData);  // nothing left to acknowledge
    EXPECT_EQ(link.Remaining.size(), 4u);
}

TEST(SendQueue, GoodPacketsAreAcknowledgedBeforeTheOwnerSeesThem) {
    TProbeLink link;
    link.SendPacket(Numbered(0));
    link.ReceiveData(BuildFrame({Pid::WptData, "abc"}) + BuildFrame({Pid::Nak, std::string(2, '\0')}));
    ASSERT_EQ(link.Handled, (std::vector<TGarminPacket>{{Pid::WptData, "abc"}}));
    EXPECT_EQ(link.LineAtHandling, (std::vector<std::size_t>{2}));  // the head, then its ACK
    ASSERT_EQ(link.Line.size(), 3u);                                // and the head again for the NAK
    EXPECT_EQ(link.Line[1], (TGarminPacket{Pid::Ack, {static_cast<char>(Pid::WptData), '\0'}}));
    EXPECT_EQ(link.Line[2], Numbered(0));
    link.Ack(Pid::WptData);
    EXPECT_TRUE(link.Handled.size() == 1u && link.WaitingPackets() == 0u);  // ACKs stay with the link
    EXPECT_EQ(link.PacketsReceived(), 3u);
}

// The receiver sends a packet again when our ACK of it was lost: it gets its ACK again, and the
// owner sees the packet once. Only the packet right before counts.
TEST(SendQueue, ResentPacketIsAcknowledgedAgainAndHandedUpOnce) {
    TProbeLink link;
    const TGarminPacket a{Pid::WptData, "A"}, b{Pid::WptData, "B"};
    for (const TGarminPacket& p : {a, a, b, a, a}) link.ReceiveData(BuildFrame(p));
    EXPECT_EQ(link.Handled, (std::vector<TGarminPacket>{a, b, a}));
    EXPECT_EQ(link.Line.size(), 5u);
    EXPECT_EQ(link.PacketsReceived(), 3u);  // a resend is no sign of news
    link.ForgetLastPacket();                // a new identification: the same answer is new again
    link.ReceiveData(BuildFrame(a));
    EXPECT_EQ(link.Handled.size(), 4u);
}

TEST(SendQueue, DamagedFrameIsAnsweredWithANakOfItsId) {
    TProbeLink link;
    std::string damaged = BuildFrame({Pid::WptData, "abc"});
    damaged[4] = 'x';
    link.ReceiveData(damaged + BuildFrame({Pid::WptData, "abc"}));
    const std::vector<TGarminPacket> line = {{Pid::Nak, {static_cast<char>(Pid::WptData), '\0'}},
                                             {Pid::Ack, {static_cast<char>(Pid::WptData), '\0'}}};
    EXPECT_EQ(link.Line, line);
    EXPECT_EQ(link.Handled, (std::vector<TGarminPacket>{{Pid::WptData, "abc"}}));
    EXPECT_EQ(link.PacketsReceived(), 1u);  // a damaged frame is no answer

    // While our packet waits, the receiver sends only its ACK, which it never sends again.
    link.SendPacket(Numbered(1));
    std::string damagedAck = BuildFrame({Pid::Ack, {static_cast<char>(Pid::WptData), '\0'}});
    damagedAck[3] = 'x';
    link.ReceiveData(damagedAck);
    EXPECT_EQ(link.Line.size(), 3u);
    link.Ticks(5);
    EXPECT_EQ(link.Line.back(), Numbered(1));  // it goes out again on its own
}

}  // namespace

// While uploading, the head goes again a second after its frame left (8 bytes: 9 ms at 9600),
// at once after a NAK or a damaged frame, and the link gives up once the receiver has left it
// unanswered eight times; it sends nothing more of its own accord.
TEST(UploadSendQueue, ResendsSoonAndGivesUpAfterEightUnansweredSends) {
    TProbeLink link;
    link.SetUploading(true);
    link.SendPacket(Numbered(0));
    link.TimerTick(1000);
    EXPECT_EQ(link.Line.size(), 1u);
    link.TimerTick(10);
    EXPECT_EQ(link.Line.size(), 2u);

    std::string damagedAck = BuildFrame({Pid::Ack, {static_cast<char>(Pid::WptData), '\0'}});
    damagedAck[3] = 'x';
    link.ReceiveData(damagedAck);
    EXPECT_EQ(link.Line.size(), 3u);
    link.ReceiveData(BuildFrame({Pid::Nak, std::string(2, '\0')}));
    EXPECT_EQ(link.Line.size(), 4u);
    for (int i = 0; i < 4; ++i) link.TimerTick(1010);
    EXPECT_EQ(link.Line.size(), 8u);
    EXPECT_TRUE(link.Faults.empty());

    link.TimerTick(1010);
    EXPECT_EQ(link.Faults, (std::vector<TLinkFault>{TLinkFault::Unanswered}));
    EXPECT_EQ(link.Failures.front(), "The receiver left the same packet unanswered 8 times in a row");
    link.Ticks(10);
    EXPECT_EQ(link.Line.size(), 8u);
    EXPECT_EQ(link.Line.back(), Numbered(0));
}

// The count is of one packet in a row: an acknowledgement starts it afresh for the next.
TEST(UploadSendQueue, EachPacketGetsItsOwnEightSends) {
    TProbeLink link;
    link.SetUploading(true);
    for (int i = 0; i < 3; ++i) link.SendPacket(Numbered(i));
    for (int packet = 0; packet < 3; ++packet) {
        for (int i = 0; i < 7; ++i) link.TimerTick(1010);
        EXPECT_EQ(link.Line.back(), Numbered(packet));
        link.Ack(Pid::WptData);
    }
    EXPECT_TRUE(link.Faults.empty());
    EXPECT_EQ(link.Line.size(), 24u);
    EXPECT_EQ(link.WaitingPackets(), 0u);
}

// A damaged answer that makes no whole frame (its start, size or end hit) ends in silence: the
// head goes again once the line has been quiet for 100 ms past its frame's 9 ms, and only once for
// those bytes. A download waits as before, and an answer that pauses briefly is no damage.
TEST(UploadSendQueue, AnswerThatStopsShortIsTakenAsANak) {
    const std::string ack = BuildFrame({Pid::Ack, {static_cast<char>(Pid::WptData), '\0'}});
    struct TCase {
        const char* Legend;
        std::size_t At;
        char Byte;
        std::size_t Length;
    };
    const TCase cases[] = {
        {"first DLE", 0, '\0', 8}, {"size grown", 2, '\x42', 8}, {"closing DLE", 6, '\x11', 8},
        {"ETX", 7, '\x13', 8},     {"cut short", 0, '\x10', 3},
    };
    for (const TCase& c : cases) {
        TProbeLink link;
        link.SetUploading(true);
        link.SendPacket(Numbered(0));
        std::string damaged = ack.substr(0, c.Length);
        damaged[c.At] = c.Byte;
        link.ReceiveData(damaged);
        link.TimerTick(50);
        link.TimerTick(50);
        EXPECT_EQ(link.Line.size(), 1u) << c.Legend;
        link.TimerTick(50);
        EXPECT_EQ(link.Line.size(), 2u) << c.Legend;
        for (int i = 0; i < 10; ++i) link.TimerTick(50);
        EXPECT_EQ(link.Line.size(), 2u) << c.Legend;
        link.Ack(Pid::WptData);
        EXPECT_EQ(link.WaitingPackets(), 0u) << c.Legend;
    }

    TProbeLink download;
    download.SendPacket(Numbered(0));
    download.ReceiveData(ack.substr(0, 3));
    for (int i = 0; i < 20; ++i) download.TimerTick(50);
    EXPECT_EQ(download.Line.size(), 1u);

    TProbeLink paused;
    paused.SetUploading(true);
    paused.SendPacket(Numbered(0));
    paused.SendPacket(Numbered(1));
    paused.ReceiveData(ack.substr(0, 3));
    paused.TimerTick(50);
    paused.ReceiveData(ack.substr(3));
    for (int i = 0; i < 3; ++i) paused.TimerTick(50);
    EXPECT_EQ(paused.Line, (std::vector<TGarminPacket>{Numbered(0), Numbered(1)}));
}
