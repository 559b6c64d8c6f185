/*
 * Drives the USB link against a transport in memory where nothing ends by itself: a write ends
 * when a test calls EndWrite or EndWrites, a waiting read when it calls Answer, so each test
 * spells out the order of events. The fixture's callbacks record what the link hands up, and time
 * passes for the link only through Tick. Tests about ordinary traffic run the fixture's
 * StartSession first, because the link sends no application packet before the receiver has
 * confirmed a session. Expected writes are compared as whole encoded packets, in the order they
 * reached the transport.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/link/FakeUsbTransport.h"
#include "garmin/link/UsbLink.h"

namespace {

// Least significant byte first, as the link reads numbers: U32(2) gives 02 00 00 00, so its first
// two bytes are the same number in 16 bits.
std::string U32(std::uint32_t value) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return s;
}

const TGarminPacket ProductRequest{Pid::ProductRqst, std::string(2, '\0')};

// Usb stands before Link because the link is built on a reference to it and must be destroyed
// first.
class UsbLinkTest : public ::testing::Test {
protected:
    TFakeUsbTransport Usb;
    TUsbLink Link{Usb};
    std::vector<TGarminPacket> Received;
    std::vector<std::int32_t> Advanced;
    std::vector<TLinkFailure> Failures;
    int Unanswered = 0;

    // The callbacks only record. An unanswered request is counted and not sent again, so a resend
    // on the wire comes from a test's own call of Resend.
    void SetUp() override {
        Link.OnPacket = [this](const TGarminPacket& p) { Received.push_back(p); };
        Link.OnQueueAdvanced = [this](std::int32_t remaining) { Advanced.push_back(remaining); };
        Link.OnFailed = [this](const TLinkFailure& f) { Failures.push_back(f); };
        Link.OnRequestUnanswered = [this] { ++Unanswered; };
    }

    // A started session, with the Start Session written and nothing else.
    void StartSession(std::uint32_t unit = 0x12345678) {
        // Answer needs a read already waiting on the interrupt pipe, which the link has to start
        // along with the session. Clearing Writes at the end makes Usb.Writes[0] the first thing a
        // test itself sends.
        Link.StartSession();
        Usb.EndWrites();
        Usb.Answer(TUsbPipe::Interrupt, UsbBytes(UsbLayer::Protocol, UsbPid::SessionStarted, U32(unit)));
        ASSERT_TRUE(Link.SessionStarted());
        Usb.Writes.clear();
    }
    // Time moves in whole ticks, so a span that is no multiple of TickMilliseconds is rounded up.
    void Tick(std::int32_t ms) {
        for (std::int32_t t = 0; t < ms; t += TickMilliseconds) Link.TimerTick(TickMilliseconds);
    }
};

TEST_F(UsbLinkTest, StartsASessionBeforeItsFirstPacket) {
    Link.SendPacket(ProductRequest);
    ASSERT_EQ(Usb.Writes.size(), 1u);
    EXPECT_EQ(Usb.Writes[0], UsbBytes(UsbLayer::Protocol, UsbPid::StartSession));
    ASSERT_TRUE(Usb.PendingRead);
    EXPECT_EQ(Usb.PendingRead->Pipe, TUsbPipe::Interrupt);
    Usb.EndWrites();
    EXPECT_EQ(Usb.Writes.size(), 1u) << "the packet waits for the session";
    std::uint32_t started = 0;
    Link.OnSessionStarted = [&](std::uint32_t unit) { started = unit; };
    // This unit number is above 2147483647, so reading it as a signed 32-bit value would show.
    Usb.Answer(TUsbPipe::Interrupt, UsbBytes(UsbLayer::Protocol, UsbPid::SessionStarted, U32(3456789012u)));
    EXPECT_EQ(started, 3456789012u);
    EXPECT_EQ(Link.UnitId(), 3456789012u);
    ASSERT_EQ(Usb.Writes.size(), 2u);
    EXPECT_EQ(Usb.Writes[1], AppBytes(Pid::ProductRqst, std::string(2, '\0')));
    EXPECT_EQ(Link.PacketsReceived(), 1u);
}

// Three tries in all: the first Start Session and two repeats, each given StartSessionMs. The
// third silence is the failure, and from then on the link refuses packets.
TEST_F(UsbLinkTest, SendsStartSessionAgainAndFailsAfterTheLastTry) {
    Link.SendPacket(ProductRequest);
    Usb.EndWrites();
    Tick(TUsbLink::StartSessionMs);
    EXPECT_EQ(Usb.Writes.size(), 2u);
    Usb.EndWrites();
    Tick(TUsbLink::StartSessionMs);
    EXPECT_EQ(Usb.Writes.size(), 3u);
    Usb.EndWrites();
    EXPECT_TRUE(Failures.empty());
    Tick(TUsbLink::StartSessionMs);
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_EQ(Failures[0].Fault, TLinkFault::Failed);
    EXPECT_EQ(Failures[0].Message, UsbLinkTexts::NoSession);
    for (const std::string& w : Usb.Writes) EXPECT_EQ(w, UsbBytes(UsbLayer::Protocol, UsbPid::StartSession));
    EXPECT_THROW(Link.SendPacket(ProductRequest), TQuillonError);
}

TEST_F(UsbLinkTest, ASessionStartedOnTheSecondTryCarriesOn) {
    Link.SendPacket(ProductRequest);
    Usb.EndWrites();
    Tick(TUsbLink::StartSessionMs);
    Usb.EndWrites();
    Usb.Answer(TUsbPipe::Interrupt, UsbBytes(UsbLayer::Protocol, UsbPid::SessionStarted, U32(1)));
    ASSERT_EQ(Usb.Writes.size(), 3u);
    EXPECT_EQ(Usb.Writes[2], AppBytes(Pid::ProductRqst, std::string(2, '\0')));
    // The session's timer must have stopped with the answer; left running, it would use up its
    // last try in this time and report a failure.
    Tick(5 * TUsbLink::StartSessionMs);
    Usb.EndWrites();
    EXPECT_TRUE(Failures.empty());
}

TEST_F(UsbLinkTest, ApplicationPacketsOnInterruptAreHandedUp) {
    StartSession();
    Usb.Answer(TUsbPipe::Interrupt, AppBytes(Pid::ProductData, "xy"));
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0], (TGarminPacket{Pid::ProductData, "xy"}));
    ASSERT_TRUE(Usb.PendingRead);
    EXPECT_EQ(Usb.PendingRead->Pipe, TUsbPipe::Interrupt);
}

// Data Available moves reading to the bulk pipe, and only an empty transfer moves it back to
// interrupt. One transfer may hold several packets, which the link splits by the sizes in their
// headers.
TEST_F(UsbLinkTest, DataAvailableReadsBulkUntilAZeroLengthPacket) {
    StartSession();
    Usb.Answer(TUsbPipe::Interrupt, UsbBytes(UsbLayer::Protocol, UsbPid::DataAvailable));
    ASSERT_EQ(Usb.PendingRead->Pipe, TUsbPipe::Bulk);
    Usb.Answer(TUsbPipe::Bulk, AppBytes(Pid::Records, U32(2).substr(0, 2)));
    Usb.Answer(TUsbPipe::Bulk, AppBytes(Pid::WptData, "one") + AppBytes(Pid::WptData, "two"));
    ASSERT_EQ(Usb.PendingRead->Pipe, TUsbPipe::Bulk);
    Usb.Answer(TUsbPipe::Bulk, "");
    ASSERT_EQ(Usb.PendingRead->Pipe, TUsbPipe::Interrupt);
    ASSERT_EQ(Received.size(), 3u);
    EXPECT_EQ(Received[2], (TGarminPacket{Pid::WptData, "two"}));
    EXPECT_EQ(Usb.PendingRead->Length, TUsbLink::ReadLength);
}

// 300 data bytes would not fit the one-byte size of a serial frame. The track packet is cut at
// ReadLength, so the link has to keep the first part until the next bulk transfer completes it.
TEST_F(UsbLinkTest, PacketsBeyond255BytesAndOverSeveralTransfersArriveWhole) {
    StartSession();
    const std::string array(3 * 100, 'P');
    Usb.Answer(TUsbPipe::Interrupt, AppBytes(Pid::ProtocolArray, array));
    const std::string track(6000, 'T');
    const std::string bytes = AppBytes(Pid::TrkData, track);
    Usb.Answer(TUsbPipe::Interrupt, UsbBytes(UsbLayer::Protocol, UsbPid::DataAvailable));
    Usb.Answer(TUsbPipe::Bulk, bytes.substr(0, TUsbLink::ReadLength));
    Usb.Answer(TUsbPipe::Bulk, bytes.substr(TUsbLink::ReadLength));
    ASSERT_EQ(Received.size(), 2u);
    EXPECT_EQ(Received[0].Data, array);
    EXPECT_EQ(Received[1].Data, track);
}

TEST_F(UsbLinkTest, SkipsUnknownLayersIdsAndBrokenPacketsAndGoesOn) {
    StartSession();
    Usb.Answer(TUsbPipe::Interrupt, UsbBytes(7, 35, "other layer"));
    Usb.Answer(TUsbPipe::Interrupt, AppBytes(0x1234, "no serial id"));
    Usb.Answer(TUsbPipe::Interrupt, UsbHeaderBytes(20, 35, 200) + "short");
    // The largest size a header can announce: adding the header's own length in 32 bits would wrap
    // to a small number and make the packet look complete.
    Usb.Answer(TUsbPipe::Interrupt, UsbHeaderBytes(20, 35, 0xFFFFFFFFu));
    Usb.Answer(TUsbPipe::Interrupt, "");
    Usb.Answer(TUsbPipe::Interrupt, AppBytes(Pid::WptData, "good"));
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].Data, "good");
    // Other layer, id beyond one byte, and two sizes larger than their transfer make four; the
    // empty transfer is not counted.
    EXPECT_EQ(Link.PacketsSkipped(), 4u);
    EXPECT_TRUE(Failures.empty());
}

TEST_F(UsbLinkTest, OnePacketOnTheWireAtATimeAndEachAdvancesTheQueue) {
    StartSession();
    Link.SendPacket({Pid::Records, std::string("\x02\x00", 2)});
    Link.SendPacket({Pid::WptData, "a"});
    Link.SendPacket({Pid::XferCmplt, std::string("\x07\x00", 2)});
    ASSERT_EQ(Usb.Writes.size(), 1u);
    // The packet on the wire still counts as waiting until its write ends. No acknowledgement
    // comes over USB, so the end of the write is what advances the queue.
    EXPECT_EQ(Link.WaitingPackets(), 3u);
    Usb.EndWrite();
    EXPECT_EQ(Usb.Writes.size(), 2u);
    Usb.EndWrite();
    Usb.EndWrite();
    EXPECT_EQ(Advanced, (std::vector<std::int32_t>{2, 1, 0}));
    ASSERT_EQ(Usb.Writes.size(), 3u);
    EXPECT_EQ(Usb.Writes[2], AppBytes(Pid::XferCmplt, std::string("\x07\x00", 2)));
}

TEST_F(UsbLinkTest, AMultipleOfThePacketSizeIsFollowedByAZeroLengthPacket) {
    StartSession();
    // With its header the first packet is exactly 64 bytes, one full USB packet, so the receiver
    // needs a zero-length one to see the end. The second comes to 127 bytes and ends in a short
    // packet by itself.
    Link.SendPacket({Pid::WptData, std::string(64 - UsbHeaderSize, 'w')});
    Link.SendPacket({Pid::WptData, std::string(128 - UsbHeaderSize - 1, 'v')});
    Usb.EndWrite();
    ASSERT_EQ(Usb.Writes.size(), 2u);
    EXPECT_EQ(Usb.Writes[1], "");
    EXPECT_TRUE(Advanced.empty()) << "through only once the zero-length packet went";
    Usb.EndWrite();
    EXPECT_EQ(Advanced, (std::vector<std::int32_t>{1}));
    Usb.EndWrite();
    ASSERT_EQ(Usb.Writes.size(), 3u);
    EXPECT_EQ(Usb.Writes[2].size(), 127u);
    EXPECT_EQ(Advanced, (std::vector<std::int32_t>{1, 0}));
}

// At 512 bytes a 64-byte transfer is already short and goes alone, while a 512-byte one gets the
// zero-length packet: three writes in all.
TEST_F(UsbLinkTest, ThePacketSizeIsTheEndpointsOwn) {
    Usb.PacketSize = 512;
    StartSession();
    Link.SendPacket({Pid::WptData, std::string(64 - UsbHeaderSize, 'w')});
    Usb.EndWrites();
    EXPECT_EQ(Usb.Writes.size(), 1u);
    Link.SendPacket({Pid::WptData, std::string(512 - UsbHeaderSize, 'w')});
    Usb.EndWrites();
    ASSERT_EQ(Usb.Writes.size(), 3u);
    EXPECT_EQ(Usb.Writes[2], "");
}

// One tick before FirstRequestMs nothing is reported, and the next tick reports it. Resend repeats
// the same bytes although the request's write has long ended, so the link must remember the
// request beyond the queue.
TEST_F(UsbLinkTest, AnUnansweredProductRequestIsReportedAndResent) {
    StartSession();
    Link.SendPacket(ProductRequest);
    Usb.EndWrites();
    Tick(TUsbLink::FirstRequestMs - TickMilliseconds);
    EXPECT_EQ(Unanswered, 0);
    Tick(TickMilliseconds);
    EXPECT_EQ(Unanswered, 1);
    Link.Resend();
    ASSERT_EQ(Usb.Writes.size(), 2u);
    EXPECT_EQ(Usb.Writes[1], Usb.Writes[0]);
    Usb.EndWrites();
    Usb.Answer(TUsbPipe::Interrupt, AppBytes(Pid::ProductData, "p"));
    // The test plays the owner here, which tells the link that the answer stands for an
    // acknowledgement; this ends the wait.
    Link.TakeAsAcknowledged(Pid::ProductRqst);
    Tick(3 * TUsbLink::FirstRequestMs);
    EXPECT_EQ(Unanswered, 1);
}

// The answer overtakes the end of the request's write. That late end must not start the wait for
// an answer, and Resend has nothing left to repeat.
TEST_F(UsbLinkTest, AnAnswerBeforeTheWriteEndedAsksNothing) {
    StartSession();
    Link.SendPacket(ProductRequest);
    Usb.Answer(TUsbPipe::Interrupt, AppBytes(Pid::ProductData, "p"));
    Link.TakeAsAcknowledged(Pid::ProductRqst);
    Usb.EndWrites();
    Tick(3 * TUsbLink::FirstRequestMs);
    EXPECT_EQ(Unanswered, 0);
    Link.Resend();
    EXPECT_EQ(Usb.Writes.size(), 1u);
}

TEST_F(UsbLinkTest, ClearingTheQueueLetsTheWriteOnTheWireEndQuietly) {
    StartSession();
    Link.SendPacket({Pid::WptData, std::string(64 - UsbHeaderSize, 'w')});
    Link.SendPacket({Pid::WptData, "b"});
    Link.ClearQueue();
    // EndWrites goes on until no write runs, so it also ends the zero-length packet that the link
    // starts while handling the end of the data. Packet "b" was dropped with the queue and never
    // appears.
    Usb.EndWrites();
    ASSERT_EQ(Usb.Writes.size(), 2u) << "its zero-length packet still goes";
    Usb.EndWrites();
    EXPECT_TRUE(Advanced.empty());
    Link.SendPacket(CommandPacket(DeviceCommand::AbortTransfer));
    EXPECT_EQ(Usb.Writes.size(), 3u);
}

TEST_F(UsbLinkTest, AnUnpluggedReceiverFailsAsLost) {
    StartSession();
    Usb.Lose("Lost usb:1: unplugged");
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_EQ(Failures[0].Fault, TLinkFault::Lost);
    EXPECT_EQ(Failures[0].Message, "Lost usb:1: unplugged");
    EXPECT_THROW(Link.SendPacket(ProductRequest), TQuillonError);
}

// The second write starts inside the transport's callback, where no sender is left to catch an
// exception, so the link has to turn it into OnFailed.
TEST_F(UsbLinkTest, AWriteRefusedWhileAnEventIsHandledFailsTheLink) {
    StartSession();
    Link.SendPacket({Pid::WptData, "a"});
    Link.SendPacket({Pid::WptData, "b"});
    Usb.RefuseWrites = true;
    Usb.EndWrite();
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_EQ(Failures[0].Message, "write refused");
}

// With no session yet, the refused write is the Start Session that SendPacket itself issues, so
// the exception reaches the caller.
TEST_F(UsbLinkTest, AWriteRefusedAtOnceGoesToTheCaller) {
    Usb.RefuseWrites = true;
    EXPECT_THROW(Link.SendPacket(ProductRequest), TQuillonError);
}

TEST_F(UsbLinkTest, HasNoRate) {
    EXPECT_FALSE(Link.CanChangeRate());
    EXPECT_EQ(Link.MillisecondsToLeave(), 0);
    EXPECT_THROW(Link.ChangeRate(115200), TQuillonError);
}

TEST_F(UsbLinkTest, TracesPacketsBothWays) {
    std::vector<std::string> lines;
    // A clock that stands at zero makes the time column the same on every run.
    TPacketTrace trace([] { return 0.0; });
    const std::string file = ::testing::TempDir() + "/usb-trace.txt";
    trace.Open(file);
    TFakeUsbTransport usb;
    TUsbLink link(usb, &trace);
    link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});
    usb.EndWrites();
    usb.Answer(TUsbPipe::Interrupt, UsbBytes(UsbLayer::Protocol, UsbPid::SessionStarted, U32(1)));
    usb.EndWrites();
    usb.Answer(TUsbPipe::Interrupt, AppBytes(Pid::ProductData, "\x01"));
    usb.Answer(TUsbPipe::Interrupt, UsbBytes(3, 9));
    trace.Close();
    std::FILE* f = std::fopen(file.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[4096] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    // A line holds time, direction, id and data in hex, with "-" for no data. The unit number 1
    // shows as 01000000, and packets outside the application layer name their layer.
    EXPECT_EQ(std::string(buffer, n),
              "0.000000 > 5 - usb layer 0\n"
              "0.000000 < 6 01000000 usb layer 0\n"
              "0.000000 > 254 0000\n"
              "0.000000 < 255 01\n"
              "0.000000 < 9 - skipped: layer 3 id 9, unknown layer\n");
}

}  // namespace
