/*
 * Checks the USB packet encoder, the header decoder and the reader that puts incoming transfers
 * back together into packets. The encoder's expected bytes are spelt out by hand. The reader is
 * driven by a table: each case feeds its transfers in order, one callback collects the packets, a
 * second counts what was skipped, and at the end the reader must hold no bytes. A last test
 * follows the held bytes transfer by transfer while a huge packet is announced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/link/FakeUsbTransport.h"
#include "garmin/link/UsbPacket.h"

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error; each is cut to one
// byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(UsbPacket, HeaderIsLittleEndianWithReservedZeros) {
    // Twelve header bytes: the layer, three zeros, the id low byte first, two zeros, then the size
    // in four bytes, low byte first. Below, id 0x1234 becomes 0x34 0x12.
    EXPECT_EQ(EncodeUsbPacket({UsbLayer::Protocol, UsbPid::StartSession, {}}),
              Bytes({0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeUsbPacket({UsbLayer::Application, 0x1234, "ab"}),
              Bytes({20, 0, 0, 0, 0x34, 0x12, 0, 0, 2, 0, 0, 0, 'a', 'b'}));
}

TEST(UsbPacket, DataBeyond255BytesKeepsItsSize) {
    const std::string data(300, 'x');
    const std::string bytes = EncodeUsbPacket({UsbLayer::Application, 253, data});
    // 12 header bytes and 300 of data. 300 is 0x012C, so a size kept in one byte would come back
    // as 44.
    ASSERT_EQ(bytes.size(), 312u);
    const TUsbHeader header = DecodeUsbHeader(bytes);
    EXPECT_EQ(header.Layer, UsbLayer::Application);
    EXPECT_EQ(header.PacketId, 253);
    EXPECT_EQ(header.Size, 300u);
}

TEST(UsbPacket, HeaderDecodesSixteenBitIdsAndLargeSizes) {
    // The nines fill the reserved places, which decoding must ignore. The size has its top bit
    // set, so it would turn negative if it were read as signed.
    const TUsbHeader header = DecodeUsbHeader(Bytes({20, 9, 9, 9, 0xFF, 0xFE, 9, 9, 0x00, 0x00, 0x00, 0xC0}));
    EXPECT_EQ(header.Layer, 20);
    EXPECT_EQ(header.PacketId, 0xFEFF);
    EXPECT_EQ(header.Size, 0xC0000000u);
}

TEST(UsbPacket, RefusesDataBeyondItsBound) {
    EXPECT_THROW(EncodeUsbPacket({UsbLayer::Application, 1, std::string(UsbMaxPacketData + 1, 'x')}), TQuillonError);
}

// One transfer of a reader's input: its bytes, and whether it ended short.
struct TTransfer {
    std::string Bytes;
    // True by default, so a case can give the bytes alone. False stands for a transfer that came
    // in full, after which the reader must wait for more.
    bool Ended = true;
};

struct TReaderCase {
    const char* Legend;
    std::vector<TTransfer> Transfers;
    std::vector<TUsbPacket> Expected;
    // Counts calls of the second callback, not bytes.
    int Skipped;
};

class UsbReaderExamples : public ::testing::TestWithParam<TReaderCase> {};

TEST_P(UsbReaderExamples, GivesThePacketsAndSkipsTheRest) {
    const TReaderCase& c = GetParam();
    std::vector<TUsbPacket> packets;
    int skipped = 0;
    TUsbPacketReader reader([&](const TUsbPacket& p) { packets.push_back(p); },
                            [&](const TUsbHeader&, const std::string&) { ++skipped; });
    for (const TTransfer& t : c.Transfers) reader.ReceiveTransfer(t.Bytes, t.Ended);
    EXPECT_EQ(packets, c.Expected);
    EXPECT_EQ(skipped, c.Skipped);
    // Every case closes with an ended transfer, so nothing may be left over to run into a later
    // packet.
    EXPECT_EQ(reader.HeldBytes(), 0u);
}

const std::string Long(300, 'L');
// With its header this makes 5012 bytes: one full transfer of 4096 and a rest of 916.
const std::string Split(5000, 'S');

// An incomplete packet is skipped once when its transfer ends, and the next transfer starts
// afresh: after 7 bytes of a header, packet 12 still arrives. An empty transfer is neither a
// packet nor a skip, but it does end a packet still waiting for data. One byte over
// UsbMaxPacketData is skipped even though all its bytes came.
INSTANTIATE_TEST_SUITE_P(
    Table, UsbReaderExamples,
    ::testing::Values(
        TReaderCase{"one packet in one transfer", {{AppBytes(35, "wpt")}}, {{20, 35, "wpt"}}, 0},
        TReaderCase{"two packets in one transfer",
                    {{AppBytes(35, "a") + AppBytes(12, "bc")}},
                    {{20, 35, "a"}, {20, 12, "bc"}},
                    0},
        TReaderCase{"no data", {{UsbBytes(0, 2)}}, {{0, 2, ""}}, 0},
        TReaderCase{"data beyond 255 bytes", {{AppBytes(253, Long)}}, {{20, 253, Long}}, 0},
        TReaderCase{"sixteen-bit id", {{AppBytes(0x1234, "x")}}, {{20, 0x1234, "x"}}, 0},
        TReaderCase{"a packet over a full transfer and a short one",
                    {{AppBytes(34, Split).substr(0, 4096), false}, {AppBytes(34, Split).substr(4096), true}},
                    {{20, 34, Split}},
                    0},
        TReaderCase{"a header over two full transfers",
                    {{AppBytes(34, "xy").substr(0, 5), false}, {AppBytes(34, "xy").substr(5), true}},
                    {{20, 34, "xy"}},
                    0},
        TReaderCase{"a zero-length packet alone", {{""}}, {}, 0},
        TReaderCase{"a zero-length packet after a packet", {{AppBytes(35, "a")}, {""}}, {{20, 35, "a"}}, 0},
        TReaderCase{"a header cut short", {{AppBytes(35, "a").substr(0, 7)}, {AppBytes(12, "z")}}, {{20, 12, "z"}}, 1},
        TReaderCase{"a size past the data",
                    {{UsbHeaderBytes(20, 35, 100) + "only this"}, {AppBytes(12, "z")}},
                    {{20, 12, "z"}},
                    1},
        TReaderCase{"a size past the data, ended by a zero-length packet",
                    {{UsbHeaderBytes(20, 35, 100) + "only this", false}, {"", true}, {AppBytes(12, "z")}},
                    {{20, 12, "z"}},
                    1},
        TReaderCase{
            "gigabytes announced", {{UsbHeaderBytes(20, 35, 0xFFFFFFF0u) + "abc"}, {AppBytes(12)}}, {{20, 12, ""}}, 1},
        TReaderCase{
            "more than the bound, every byte sent",
            {{UsbHeaderBytes(20, 35, UsbMaxPacketData + 1) + std::string(UsbMaxPacketData + 1, 'x')}, {AppBytes(12)}},
            {{20, 12, ""}},
            1}),
    [](const ::testing::TestParamInfo<TReaderCase>& info) {
        // GoogleTest takes only letters, digits and underscores here and refuses duplicates, so
        // legends must still differ once their other characters are replaced.
        std::string name;
        for (const char* c = info.param.Legend; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(UsbPacketReader, NeverHoldsTheAnnouncedSizeBeforeItsBytesCame) {
    int skipped = 0;
    TUsbPacketReader reader([](const TUsbPacket&) { FAIL() << "no packet expected"; },
                            [&](const TUsbHeader& header, const std::string&) {
                                EXPECT_EQ(header.Size, 0xFFFFFFFFu);
                                ++skipped;
                            });
    reader.ReceiveTransfer(UsbHeaderBytes(20, 35, 0xFFFFFFFFu), false);
    EXPECT_EQ(reader.HeldBytes(), UsbHeaderSize);
    // 409600 bytes of data pass through, yet only the header stays: data of a packet over the
    // bound is dropped as it comes.
    for (int i = 0; i < 100; ++i) reader.ReceiveTransfer(std::string(4096, 'x'), false);
    EXPECT_EQ(reader.HeldBytes(), UsbHeaderSize);
    // The skip is reported only now, when the transfer ends, and once for the whole packet.
    reader.ReceiveTransfer("tail", true);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(reader.HeldBytes(), 0u);
}

}  // namespace
