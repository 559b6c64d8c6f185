/*
 * Checks the text form of traced packets, the tracing of a live link, and the error for a file
 * that cannot be created. TTraceChannel sits between TSerialLink and a channel in memory and
 * passes the frames on, while TPacketTrace writes its lines only between Open and Close. The clock
 * is a lambda over a local variable, so the expected times are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileError.h"
#include "garmin/MemoryChannel.h"
#include "garmin/link/PacketTrace.h"
#include "garmin/link/SerialLink.h"
#include "garmin/link/TraceChannel.h"
#include "tests/TestFiles.h"

namespace {

TEST(PacketTrace, LineHasTimeDirectionIdAndLowerCaseHexData) {
    // Seconds are rounded to six places, so 1.5000004 gives 1.500000; empty data is written as a
    // dash to keep its column, and a note comes last.
    const struct {
        double Seconds;
        char Direction;
        TGarminPacket Packet;
        std::string Note;
        std::string Line;
    } cases[] = {
        {0.0, '>', {Pid::ProductRqst, std::string(2, '\0')}, "", "0.000000 > 254 0000"},
        {1.5000004, '<', {Pid::Ack, {static_cast<char>(0xFE), '\0'}}, "", "1.500000 < 6 fe00"},
        {12.25, '<', {Pid::XferCmplt, ""}, "", "12.250000 < 12 -"},
        {3.0, '<', {Pid::WptData, ""}, "damaged", "3.000000 < 35 - damaged"},
        {0.000001, '>', {Pid::CommandData, "\x0A\xAB"}, "", "0.000001 > 10 0aab"},
    };
    for (const auto& c : cases) EXPECT_EQ(TraceLine(c.Seconds, c.Direction, c.Packet, c.Note), c.Line);
}

// The link on a traced channel: every frame both ways is one line, the link's own ACKs
// included, with the time since the trace began; a damaged frame is noted.
TEST(PacketTrace, TraceChannelWritesEveryPacketBothWays) {
    TTempDir dir;
    double now = 100.0;
    TPacketTrace trace([&now] { return now; });
    TMemoryChannel line;
    std::vector<std::string> written;
    line.OnWrite = [&](const std::string& bytes) { written.push_back(bytes); };
    TTraceChannel traced(line, trace);
    TSerialLink link(traced);

    link.SendPacket({Pid::ProductRqst, std::string(2, '\0')});  // before the trace: not traced
    trace.Open(dir / "trace.txt");
    now = 100.25;
    // This ACK also empties the send queue. The link answers a damaged frame with a NAK when no
    // packet of its own waits, so the "21 ff00" line depends on it.
    line.Deliver(BuildFrame({Pid::Ack, {static_cast<char>(Pid::ProductRqst), '\0'}}));
    now = 100.5;
    std::string damaged = BuildFrame({Pid::ProductData, "ab"});
    damaged[4] = 'x';
    line.Deliver(damaged);
    line.Deliver(BuildFrame({Pid::ProductData, "ab"}));
    trace.Close();
    line.Deliver(BuildFrame({Pid::ProductData, "cd"}));

    EXPECT_EQ(ReadFile(dir / "trace.txt"),
              "0.250000 < 6 fe00\n"
              "0.500000 < 255 - damaged\n"
              "0.500000 > 21 ff00\n"
              "0.500000 < 255 6162\n"
              "0.500000 > 6 ff00\n");
    // The request before Open, the NAK, the ACK of "ab" and the ACK of "cd" after Close make four.
    EXPECT_EQ(written.size(), 4u);  // the channel below got every frame, traced or not
}

TEST(PacketTrace, FileThatCannotBeWrittenIsNamedWithTheReason) {
    TTempDir dir;
    TPacketTrace trace;
    const std::string file = dir / "no/such/folder/trace.txt";
    try {
        trace.Open(file);
        FAIL() << "opened";
    } catch (const TFileError& error) {
        EXPECT_EQ(error.FileName, file);
        EXPECT_EQ(error.Action, TFileAction::Create);
        EXPECT_EQ(error.Reason, "No such file or directory");
    }
    EXPECT_FALSE(trace.IsOpen());
}

}  // namespace
