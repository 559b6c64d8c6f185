/*
 * Checks how route headers turn into a name and number and back into packet data. A table pairs
 * raw bytes with a protocol set, and its rows decode into a route that already holds a name and
 * number, so a field the decoder skips shows up as the old value. A second test encodes a name too
 * long for a packet and frames the result.
 */
#include <gtest/gtest.h>

#include "garmin/RouteRecords.h"
#include "garmin/link/Framing.h"

namespace {

using P = TGarminProtocol;

TEST(RouteHeader, DecodesEachLayoutAndReadsNoFurtherThanThePacket) {
    struct TCase {
        const char* Legend;
        TGarminProtocols Protocols;
        std::string Data;
        std::string Name;
        std::int32_t Number;
    };
    const TGarminProtocols d200{P::A200, P::D200, P::D201};  // D200 tested first
    // D202 is in this set too, yet the first byte must be read as the number: 0x41 gives 65, where
    // the D202 rows put all text in the name and set the number to 0.
    const TGarminProtocols d201{P::A200, P::D201, P::D202};
    const TGarminProtocols d202{P::A201, P::D202};
    const TCase cases[] = {
        {"D200", d200, "\x11", "", 17},
        {"D200 without data", d200, "", "", 0},
        {"D201 20 letters", d201,
         "\x41"
         "ABCDEFGHIJKLMNOPQRST",
         "ABCDEFGHIJKLMNOPQRST", 65},
        {"D201 5 letters and spaces", d201,
         "\x41"
         "HOME               ",
         "HOME", 65},
        {"D201 trimmed both ends", d201, std::string("\x02\x01 A B\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 21), "A B", 2},
        {"D201 short", d201,
         "\x03"
         "AB",
         "AB", 3},
        {"D201 number only", d201, "\x03", "", 3},
        {"D201 without data", d201, "", "", 0},
        {"D202", d202, std::string(" Weg 7 \0junk\0", 13), "Weg 7", 0},
        {"D202 unterminated", d202, "Weg", "Weg", 0},
        {"none keeps what it had",
         {P::A200, P::D103},
         "\x09"
         "ZZZ",
         "OLD",
         99},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TGarminRoute route;
        // The formats with a header must overwrite both values even for empty data; the row
        // without one is the only one that expects OLD and 99 back.
        route.Name = "OLD";
        route.Number = 99;
        DecodeRouteHeader(c.Data, c.Protocols, route);
        EXPECT_EQ(route.Name, c.Name);
        EXPECT_EQ(route.Number, c.Number);
    }
}

TEST(RouteHeader, NameOnlyHeaderAlwaysFitsOnePacket) {
    // The 300 letters have to be cut so that the terminating zero is still the last byte within
    // MaxPacketData.
    const std::string header = EncodeRouteHeader(0, std::string(300, 'N'), {P::A201, P::D202});
    EXPECT_EQ(header.size(), MaxPacketData);
    EXPECT_EQ(header.back(), '\0');
    EXPECT_NO_THROW(BuildFrame({29, header}));
}

}  // namespace
