#include <gtest/gtest.h>

#include <vector>

#include "base/QuillonError.h"
#include "garmin/link/Framing.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

struct Collector {
    std::vector<TGarPacket> packets;
    TFrameParser parser{[this](const TGarPacket& p) { packets.push_back(p); }};
};

struct FrameCase {
    const char* legend;
    TGarPacket packet;
    std::string frame;
};

class FrameExamples : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameExamples, BuildsAndParsesByteForByte) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(BuildFrame(c.packet), c.frame);

    Collector whole;
    whole.parser.ReceiveData(c.frame);
    ASSERT_EQ(whole.packets.size(), 1u);
    EXPECT_EQ(whole.packets[0], c.packet);

    Collector split;  // one byte per call
    for (char b : c.frame) split.parser.ReceiveData(std::string(1, b));
    ASSERT_EQ(split.packets.size(), 1u);
    EXPECT_EQ(split.packets[0], c.packet);
}

std::string Sixteen() { return std::string(16, '\x01'); }

INSTANTIATE_TEST_SUITE_P(
    Framing, FrameExamples,
    ::testing::Values(
        FrameCase{"product request", {254, Bytes({0, 0})}, Bytes({0x10, 0xFE, 0x02, 0, 0, 0, 0x10, 0x03})},
        FrameCase{"command 6", {10, Bytes({6, 0})}, Bytes({0x10, 0x0A, 0x02, 0x06, 0, 0xEE, 0x10, 0x03})},
        FrameCase{"ack of 255", {6, Bytes({0xFF, 0})}, Bytes({0x10, 0x06, 0x02, 0xFF, 0, 0xF9, 0x10, 0x03})},
        FrameCase{"records 16", {27, Bytes({0x10, 0})}, Bytes({0x10, 0x1B, 0x02, 0x10, 0x10, 0x00, 0xD3, 0x10, 0x03})},
        FrameCase{"empty data", {35, ""}, Bytes({0x10, 0x23, 0x00, 0xDD, 0x10, 0x03})},
        // size 16 and checksum 0x10 both doubled: 0x10 + 16 + 16 + chk == 0 mod 256 with id 0xD0
        FrameCase{"size and checksum 0x10", {0xD0, Sixteen()}, Bytes({0x10, 0xD0, 0x10, 0x10, 1,    1,   1, 1, 1,
                                                                      1,    1,    1,    1,    1,    1,   1, 1, 1,
                                                                      1,    1,    0x10, 0x10, 0x10, 0x03})}),
    [](const auto& info) {
        std::string name = info.param.legend;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

struct StreamCase {
    const char* legend;
    std::string bytes;
    std::size_t expected;
};

TEST(FrameParser, SurvivesStreams) {
    const std::string good = BuildFrame({254, Bytes({0, 0})});
    std::string badSum = good;
    badSum[5] = 1;
    std::string oddCloser = good;
    oddCloser[6] = 0x55;  // any byte in the closing-DLE place is taken
    std::string noEtx = good;
    noEtx[7] = 0x04;
    const StreamCase cases[] = {
        {"leading garbage", Bytes({0x00, 0x03, 0xFF}) + good, 1},
        {"wrong checksum then good", badSum + good, 1},
        {"odd closing DLE", oddCloser, 1},
        {"no ETX", noEtx + good, 1},
        {"dollar swallows good frames", "$GPRMC,1234*00\r\n" + good, 0},
    };
    for (const StreamCase& c : cases) {
        Collector col;
        col.parser.ReceiveData(c.bytes);
        EXPECT_EQ(col.packets.size(), c.expected) << c.legend;
    }
}

TEST(FrameParser, ClearLeavesTheTextState) {
    Collector col;
    col.parser.ReceiveData("$GPGGA");
    col.parser.ReceiveData(BuildFrame({255, "x"}));
    EXPECT_TRUE(col.packets.empty());
    col.parser.Clear();
    col.parser.ReceiveData(BuildFrame({255, "x"}));
    ASSERT_EQ(col.packets.size(), 1u);
}

struct StateCase {
    const char* legend;
    std::string bytes;
    std::string collected;
    std::uint8_t dle;
};

// What the parser holds after each kind of byte in each place of a frame.
TEST(FrameParser, CollectsByPlaceInTheFrame) {
    const StateCase cases[] = {
        {"garbage while idle", Bytes({0x00, 0x03, 0xFF}), "", 0},
        {"DLE starts a frame", Bytes({0x10}), Bytes({0x10}), 0},
        {"text keeps only its dollar", "$GP" + Bytes({0x10, 0x10}), "$", 0},
        {"identifier DLE taken unstuffed", Bytes({0x10, 0x10}), Bytes({0x10, 0x10}), 0},
        {"first DLE of a pair is held", Bytes({0x10, 0x23, 0x10}), Bytes({0x10, 0x23}), 0x10},
        {"DLE pair as size stored once", Bytes({0x10, 0x23, 0x10, 0x10}), Bytes({0x10, 0x23, 0x10}), 0},
        {"lone DLE stays pending", Bytes({0x10, 0x23, 0x02, 0x10, 0x05}), Bytes({0x10, 0x23, 0x02, 0x05}), 0x10},
        {"pending DLE pairs with a later DLE", Bytes({0x10, 0x23, 0x02, 0x10, 0x05, 0x10}),
         Bytes({0x10, 0x23, 0x02, 0x05, 0x10}), 0},
        {"empty data goes to the checksum", Bytes({0x10, 0x23, 0x00, 0x10}), Bytes({0x10, 0x23, 0x00}), 0x10},
        {"closing DLE place is not unstuffed", Bytes({0x10, 0x23, 0x00, 0xDD, 0x10}),
         Bytes({0x10, 0x23, 0x00, 0xDD, 0x10}), 0},
        {"pending flag kept through the closing place", Bytes({0x10, 0x23, 0x01, 0x10, 0x05, 0xD8, 0x10}),
         Bytes({0x10, 0x23, 0x01, 0x05, 0xD8, 0x10}), 0x10},
        {"any byte after the closing place ends the frame", Bytes({0x10, 0x23, 0x00, 0xDD, 0x10, 0x04}), "", 0},
        {"DLE after the closing place starts nothing", Bytes({0x10, 0x23, 0x00, 0xDD, 0x10, 0x10, 0x23}), "", 0},
        {"the end of a frame clears a pending flag", Bytes({0x10, 0x23, 0x01, 0x10, 0x05, 0xD8, 0x10, 0x03}), "", 0},
    };
    for (const StateCase& c : cases) {
        Collector col;
        col.parser.ReceiveData(c.bytes);
        EXPECT_EQ(col.parser.RxBuffer(), c.collected) << c.legend;
        EXPECT_EQ(col.parser.RxDle(), c.dle) << c.legend;
        EXPECT_TRUE(col.packets.empty()) << c.legend;
    }
}

TEST(FrameParser, ClearDropsAHalfFrame) {
    Collector col;
    col.parser.ReceiveData(Bytes({0x10, 0x1B, 0x02, 0x10}));  // stopped inside a stuffed pair
    col.parser.Clear();
    EXPECT_TRUE(col.parser.RxBuffer().empty());
    EXPECT_EQ(col.parser.RxDle(), 0);
    col.parser.ReceiveData(BuildFrame({27, Bytes({0x10, 0})}));
    ASSERT_EQ(col.packets.size(), 1u);
    EXPECT_EQ(col.packets[0], (TGarPacket{27, Bytes({0x10, 0})}));
}

TEST(FrameParser, NestedInputDuringDispatchIsNeverDeliveredTwice) {
    std::vector<TGarPacket> seen;
    TFrameParser* self = nullptr;
    TFrameParser parser([&](const TGarPacket& p) {
        seen.push_back(p);
        if (seen.size() == 1) self->ReceiveData(BuildFrame({6, Bytes({35, 0})}));  // arrives during handling
    });
    self = &parser;
    parser.ReceiveData(BuildFrame({35, "first"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].PacketId, 35);
    EXPECT_EQ(seen[1].PacketId, 6);
}

TEST(FrameParser, NeverCollectsMoreThanAFrame) {
    Collector col;
    std::string noise;
    for (int i = 0; i < 100000; ++i) noise.push_back(static_cast<char>((i * 7919) & 0xFF));
    col.parser.ReceiveData(noise);
    EXPECT_LE(col.parser.RxBuffer().size(), 260u);
}

TEST(BuildFrame, RefusesMoreThan255DataBytes) {
    EXPECT_NO_THROW(BuildFrame({35, std::string(255, 'a')}));
    EXPECT_THROW(BuildFrame({35, std::string(256, 'a')}), TQuillonError);
}

}  // namespace
