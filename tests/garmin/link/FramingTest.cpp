/*
 * Checks that BuildFrame turns a packet into serial-line bytes and that TFrameParser turns such
 * bytes back into packets. A frame is DLE (0x10), identifier, size, data, checksum, DLE, ETX
 * (0x03), and a 0x10 in size, data or checksum is sent twice. The tests go from fixed byte
 * strings, through damaged and random streams, to the parser's inner state as seen through
 * CollectedFrame and DleWaiting. Packets come back only through the handler given to the parser,
 * so many tests feed a TCollector and then compare its list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/link/Framing.h"

namespace {

// Builds by push_back so that zero bytes stay in the string; a plain literal converted to a string
// would end at the first zero.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// The handler captures this, so a copied collector would still fill the Packets of the one it came
// from. It has no handler for damaged frames: a wrong checksum shows here only as an absent
// packet.
struct TCollector {
    std::vector<TGarminPacket> Packets;
    TFrameParser Parser{[this](const TGarminPacket& p) { Packets.push_back(p); }};
};

struct TFrameCase {
    const char* Legend;
    TGarminPacket Packet;
    std::string Frame;
};

class FrameExamples : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(FrameExamples, BuildsAndParsesByteForByte) {
    const TFrameCase& c = GetParam();
    EXPECT_EQ(BuildFrame(c.Packet), c.Frame);

    TCollector whole;
    whole.Parser.ReceiveData(c.Frame);
    ASSERT_EQ(whole.Packets.size(), 1u);
    EXPECT_EQ(whole.Packets[0], c.Packet);

    // Puts a call boundary inside each doubled 0x10 and before the ETX, so the parser has to carry
    // its state from call to call.
    TCollector split;  // one byte per call
    for (char b : c.Frame) split.Parser.ReceiveData(std::string(1, b));
    ASSERT_EQ(split.Packets.size(), 1u);
    EXPECT_EQ(split.Packets[0], c.Packet);
}

std::string Sixteen() { return std::string(16, '\x01'); }

// The checksum makes identifier, size, data and checksum add up to 0 mod 256, counting a doubled
// byte once: for "records 16", 0x1B + 0x02 + 0x10 = 0x2D, and 0x100 - 0x2D = 0xD3.
INSTANTIATE_TEST_SUITE_P(
    Framing, FrameExamples,
    ::testing::Values(
        TFrameCase{"product request", {254, Bytes({0, 0})}, Bytes({0x10, 0xFE, 0x02, 0, 0, 0, 0x10, 0x03})},
        TFrameCase{"command 6", {10, Bytes({6, 0})}, Bytes({0x10, 0x0A, 0x02, 0x06, 0, 0xEE, 0x10, 0x03})},
        TFrameCase{"ack of 255", {6, Bytes({0xFF, 0})}, Bytes({0x10, 0x06, 0x02, 0xFF, 0, 0xF9, 0x10, 0x03})},
        TFrameCase{"records 16", {27, Bytes({0x10, 0})}, Bytes({0x10, 0x1B, 0x02, 0x10, 0x10, 0x00, 0xD3, 0x10, 0x03})},
        TFrameCase{"empty data", {35, ""}, Bytes({0x10, 0x23, 0x00, 0xDD, 0x10, 0x03})},
        // size 16 and checksum 0x10 both doubled: 0x10 + 16 + 16 + chk == 0 mod 256 with id 0xD0
        TFrameCase{"size and checksum 0x10", {0xD0, Sixteen()}, Bytes({0x10, 0xD0, 0x10, 0x10, 1,    1,   1, 1, 1,
                                                                       1,    1,    1,    1,    1,    1,   1, 1, 1,
                                                                       1,    1,    0x10, 0x10, 0x10, 0x03})}),
    [](const auto& info) {
        // GoogleTest takes no spaces in a test name, so "command 6" becomes command_6. Legends
        // must still differ after this.
        std::string name = info.param.Legend;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

struct TStreamCase {
    const char* Legend;
    std::string Received;
    std::vector<TGarminPacket> Expected;
    std::vector<std::uint8_t> Damaged;  // ids of whole frames with a wrong checksum
};

// A frame that fails costs only itself; what follows it is read as on a clean line.
TEST(FrameParser, SurvivesStreams) {
    const TGarminPacket request{254, Bytes({0, 0})};
    const TGarminPacket records{27, Bytes({0x10, 0})};
    const std::string good = BuildFrame(request);     // 10 FE 02 00 00 00 10 03
    const std::string stuffed = BuildFrame(records);  // 10 1B 02 10 10 00 D3 10 03
    const auto changed = [](std::string frame, std::size_t at, int byte) {
        frame[at] = static_cast<char>(byte);
        return frame;
    };
    // In "size too large" the parser takes 00 00 00 as data, holds the closing 10 and meets 03, so
    // that 10 starts a frame with identifier 03; the next 10 FE breaks it off in the same way and
    // the good frame is read. In "lone DLE inside" the bytes from the lone 10 on read as 10 00 00
    // D3 10 03, an empty packet 0 whose checksum would have to be 00.
    const TStreamCase cases[] = {
        {"leading garbage", Bytes({0x00, 0x03, 0xFF}) + good, {request}, {}},
        {"wrong checksum", changed(good, 5, 1) + good, {request}, {254}},
        {"damaged identifier", changed(good, 1, 0xFC) + stuffed, {records}, {252}},
        {"no DLE in the closing place", changed(good, 6, 0x55) + good, {request}, {}},
        {"no ETX", changed(good, 7, 0x04) + good, {request}, {}},
        {"ETX lost", good.substr(0, 7) + stuffed, {records}, {}},
        {"start lost", good.substr(1) + good, {request}, {}},
        {"cut after its data", good.substr(0, 5) + stuffed, {records}, {}},
        {"cut inside a stuffed pair", stuffed.substr(0, 4) + good, {request}, {}},
        // What follows the lone DLE happens to be a whole frame: the receiver is asked again.
        {"lone DLE inside", changed(stuffed, 4, 0x00) + good, {request}, {0}},
        {"two damaged frames in a row", changed(good, 5, 1) + changed(stuffed, 6, 0xD4) + good, {request}, {254, 27}},
        {"size too large", changed(good, 2, 0x05) + good + stuffed, {request, records}, {}},
        {"size too small", changed(good, 2, 0x01) + good, {request}, {}},
        {"text line between frames", good + "$GPRMC,1234*00\r\n" + good, {request, request}, {}},
        {"a dollar of line noise", good + "$" + stuffed, {request, records}, {}},
        {"text cut short by a frame", "$GPRMC,12" + good, {request}, {}},
        {"two frames back to back", stuffed + good, {records, request}, {}},
    };
    for (const TStreamCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        std::vector<std::uint8_t> damaged;
        std::vector<TGarminPacket> packets;
        TFrameParser parser([&](const TGarminPacket& p) { packets.push_back(p); },
                            [&](std::uint8_t id) { damaged.push_back(id); });
        parser.ReceiveData(c.Received);
        EXPECT_EQ(packets, c.Expected);
        EXPECT_EQ(damaged, c.Damaged);
        EXPECT_TRUE(parser.CollectedFrame().empty());
    }
}

// Any one byte of three frames flipped in any bit: the other two arrive, the damaged one at
// most as itself.
TEST(FrameParser, OneDamagedByteCostsAtMostItsFrame) {
    const std::vector<TGarminPacket> sent = {{35, "WAYPOINT"}, {27, Bytes({0x10, 0x10, 0x03})}, {12, Bytes({7, 0})}};
    std::string line;
    std::vector<std::size_t> frameOf;
    for (std::size_t f = 0; f < sent.size(); ++f) {
        const std::string frame = BuildFrame(sent[f]);
        line += frame;
        // One entry per byte of the line: WAYPOINT makes a 14-byte frame, so entries 0 to 13 are 0
        // and the bytes of the next frame map to 1.
        frameOf.insert(frameOf.end(), frame.size(), f);
    }
    for (std::size_t at = 0; at < line.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = line;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            TCollector col;
            col.Parser.ReceiveData(damaged);
            std::vector<TGarminPacket> expected = sent;
            // With fewer packets than were sent, only the frame that holds the flipped byte may be
            // absent; a lost neighbour or an altered packet fails the comparison.
            if (col.Packets.size() < sent.size()) expected.erase(expected.begin() + frameOf[at]);
            EXPECT_EQ(col.Packets, expected) << "byte " << at << " bit " << bit;
        }
    }
}

TEST(FrameParser, CleanLinesOfRandomPacketsParseExactly) {
    std::mt19937 rng(7);
    std::vector<TGarminPacket> sent;
    std::string line;
    for (int i = 0; i < 300; ++i) {
        TGarminPacket p{static_cast<std::uint8_t>(rng()), std::string(rng() % 256, '\0')};
        // About a quarter of the data is forced to DLE, because plain random bytes would hit it
        // only once in 256 and hardly test the doubling.
        for (char& c : p.Data) c = static_cast<char>(rng() % 4 == 0 ? DLE : rng());
        sent.push_back(p);
        line += BuildFrame(p);
    }
    TCollector col;
    for (std::size_t at = 0; at < line.size();) {  // blocks of any size
        // Gives 0 to 39 bytes, cut to what is left. A block of 0 hands over an empty view and
        // leaves the position unchanged, so the loop simply draws again.
        const std::size_t n = std::min<std::size_t>(rng() % 40, line.size() - at);
        col.Parser.ReceiveData(std::string_view(line).substr(at, n));
        at += n;
    }
    EXPECT_EQ(col.Packets, sent);
}

// Collected is the frame with doubled bytes stored once; Dle is 0x10 while the first half of a
// possible pair is held back, and 0 otherwise.
struct TStateCase {
    const char* Legend;
    std::string Received;
    std::string Collected;
    std::uint8_t Dle;
};

// What the parser holds after each kind of byte in each place of a frame.
TEST(FrameParser, CollectsByPlaceInTheFrame) {
    const TStateCase cases[] = {
        {"garbage while idle", Bytes({0x00, 0x03, 0xFF}), "", 0},
        {"DLE starts a frame", Bytes({0x10}), Bytes({0x10}), 0},
        {"text keeps only its dollar", "$GP,\r", "$", 0},
        {"text ends with its line", "$GP,\r\n", "", 0},
        {"a DLE ends text and starts a frame", "$GP" + Bytes({0x10, 0x23}), Bytes({0x10, 0x23}), 0},
        {"identifier DLE taken unstuffed", Bytes({0x10, 0x10}), Bytes({0x10, 0x10}), 0},
        {"first DLE of a pair is held", Bytes({0x10, 0x23, 0x10}), Bytes({0x10, 0x23}), 0x10},
        {"DLE pair as size stored once", Bytes({0x10, 0x23, 0x10, 0x10}), Bytes({0x10, 0x23, 0x10}), 0},
        {"a lone DLE starts the next frame", Bytes({0x10, 0x23, 0x02, 0x10, 0x05}), Bytes({0x10, 0x05}), 0},
        {"empty data goes to the checksum", Bytes({0x10, 0x23, 0x00, 0x10}), Bytes({0x10, 0x23, 0x00}), 0x10},
        {"closing DLE place is not unstuffed", Bytes({0x10, 0x23, 0x00, 0xDD, 0x10}),
         Bytes({0x10, 0x23, 0x00, 0xDD, 0x10}), 0},
        {"no DLE in the closing place drops the frame", Bytes({0x10, 0x23, 0x00, 0xDD, 0x55}), "", 0},
        {"without ETX the closing DLE may start the next frame", Bytes({0x10, 0x23, 0x00, 0xDD, 0x10, 0x04}),
         Bytes({0x10, 0x04}), 0},
    };
    for (const TStateCase& c : cases) {
        TCollector col;
        col.Parser.ReceiveData(c.Received);
        EXPECT_EQ(col.Parser.CollectedFrame(), c.Collected) << c.Legend;
        EXPECT_EQ(col.Parser.DleWaiting(), c.Dle) << c.Legend;
        EXPECT_TRUE(col.Packets.empty()) << c.Legend;
    }
}

TEST(FrameParser, ClearDropsAHalfFrame) {
    TCollector col;
    col.Parser.ReceiveData(Bytes({0x10, 0x1B, 0x02, 0x10}));  // stopped inside a stuffed pair
    col.Parser.Clear();
    EXPECT_TRUE(col.Parser.CollectedFrame().empty());
    EXPECT_EQ(col.Parser.DleWaiting(), 0);
    col.Parser.ReceiveData(BuildFrame({27, Bytes({0x10, 0})}));
    ASSERT_EQ(col.Packets.size(), 1u);
    EXPECT_EQ(col.Packets[0], (TGarminPacket{27, Bytes({0x10, 0})}));
}

TEST(FrameParser, NestedInputDuringDispatchIsNeverDeliveredTwice) {
    std::vector<TGarminPacket> seen;
    TFrameParser* self = nullptr;
    TFrameParser parser([&](const TGarminPacket& p) {
        seen.push_back(p);
        // Only the first packet feeds another; without the size check each nested packet would
        // start one more and the calls would never end.
        if (seen.size() == 1) self->ReceiveData(BuildFrame({6, Bytes({35, 0})}));  // arrives during handling
    });
    self = &parser;
    parser.ReceiveData(BuildFrame({35, "first"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].PacketId, 35);
    EXPECT_EQ(seen[1].PacketId, 6);
}

TEST(FrameParser, NeverCollectsMoreThanAFrame) {
    TCollector col;
    std::string noise;
    // 7919 mod 256 is 239, which is odd, so the low byte goes through all 256 values before it
    // repeats, DLE and dollar among them. The largest product, 99999 * 7919, is about 792 million
    // and fits a 32-bit int.
    for (int i = 0; i < 100000; ++i) noise.push_back(static_cast<char>((i * 7919) & 0xFF));
    col.Parser.ReceiveData(noise);
    // The longest unfinished frame is DLE, identifier, size, 255 data bytes, checksum and closing
    // DLE: 1 + 1 + 1 + 255 + 1 + 1 = 260.
    EXPECT_LE(col.Parser.CollectedFrame().size(), 260u);
}

// The size travels in one byte, so 255 is the largest length it can state; 256 would wrap to 0.
TEST(BuildFrame, RefusesMoreThan255DataBytes) {
    EXPECT_NO_THROW(BuildFrame({35, std::string(255, 'a')}));
    EXPECT_THROW(BuildFrame({35, std::string(256, 'a')}), TQuillonError);
}

}  // namespace
