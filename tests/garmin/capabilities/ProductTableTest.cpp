/*
 * Checks how product data, an id and a version with a description, is turned into protocol sets
 * through the product table. Packets are built byte by byte and parsed into capabilities that
 * often hold something beforehand, which shows whether the sets are replaced, emptied or left
 * alone. The tests cover single rows, the versions at which a row changes, the size of the table,
 * unknown ids, short packets and the text shown to the user.
 */
#include <gtest/gtest.h>

#include <string>

#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"

namespace {

using P = TGarminProtocol;

// Id and version go in low byte first: version 301 becomes 0x2D 0x01. The description follows as
// it is, with any zero bytes it contains.
TGarminPacket ProductData(unsigned id, unsigned version, const std::string& description = "") {
    std::string data{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(version & 0xFF),
                     static_cast<char>(version >> 8)};
    return TGarminPacket{255, data + description};
}

TGarminCapabilities Parsed(unsigned id, unsigned version) {
    TProductData product;
    TGarminCapabilities c;
    c.PvtProtocols = {P::A800, P::D800};  // whatever was there before goes
    // ASSERT_TRUE can't be used in a function that returns a value, so a refused packet is
    // recorded here and the sets still go back to be compared.
    EXPECT_TRUE(ParseProductData(ProductData(id, version), product, c));
    return c;
}

TEST(ProductTable, RowAssignsTheSets) {
    TGarminCapabilities expected;
    expected.WaypointProtocols = {P::A100, P::D103};
    expected.RouteProtocols = {P::A200, P::D103, P::D201};
    expected.TrackProtocols = {P::A300, P::D300};
    expected.ProximityProtocols = {P::A400, P::D403};
    expected.AlmanacProtocols = {P::A500, P::D501};
    // The expected PvtProtocols is empty while Parsed starts with a filled one, so equality also
    // proves that the row replaces the sets instead of adding to them.
    EXPECT_EQ(Parsed(87, 100), expected);

    TGarminCapabilities noTrack;  // product 7: no track, no proximity
    noTrack.WaypointProtocols = {P::A100, P::D100};
    noTrack.RouteProtocols = {P::A200, P::D100, P::D200};
    noTrack.AlmanacProtocols = {P::A500, P::D500};
    EXPECT_EQ(Parsed(7, 0), noTrack);
}

TEST(ProductTable, VersionBoundaries) {
    struct TCase {
        unsigned Id, Version;
        P Waypoint;
        std::optional<P> Proximity;
    };
    // The rows sit on both sides of each change: product 29 moves from D101 to D102 between 399
    // and 400, and product 77 has no proximity at 350 and 360 but has it again at 361. Versions
    // 0x8000 and 65535 need an unsigned comparison; read as signed 16-bit numbers they would be
    // negative and fall into the lowest range.
    const TCase cases[] = {
        {29, 0, P::D101, P::D101},           {29, 399, P::D101, P::D101}, {29, 400, P::D102, P::D102},
        {29, 65535, P::D102, P::D102},       {36, 299, P::D152, P::D152}, {36, 300, P::D152, std::nullopt},
        {36, 0x8000, P::D152, std::nullopt}, {77, 0, P::D100, P::D400},   {77, 300, P::D100, P::D400},
        {77, 301, P::D103, P::D403},         {77, 349, P::D103, P::D403}, {77, 350, P::D103, std::nullopt},
        {77, 360, P::D103, std::nullopt},    {77, 361, P::D103, P::D403}, {77, 65535, P::D103, P::D403},
    };
    for (const TCase& c : cases) {
        const TGarminCapabilities caps = Parsed(c.Id, c.Version);
        EXPECT_EQ(caps.WaypointProtocols, (TGarminProtocols{P::A100, c.Waypoint})) << c.Id << " " << c.Version;
        // Without a proximity format the whole set must be empty; A400 on its own would fail.
        const TGarminProtocols proximity = c.Proximity ? TGarminProtocols{P::A400, *c.Proximity} : TGarminProtocols{};
        EXPECT_EQ(caps.ProximityProtocols, proximity) << c.Id << " " << c.Version;
    }
}

TEST(ProductTable, TheTableHolds49Products) {
    int known = 0;
    // The counter is wider than the id, since a 16-bit one would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        TGarminCapabilities c;
        if (!ProductCapabilities(static_cast<std::uint16_t>(id), 100, c)) {
            EXPECT_TRUE(c.AllEmpty());
            continue;
        }
        ++known;
        EXPECT_GE(id, 7u);
        EXPECT_LE(id, 112u);
        // Every row gives one waypoint format to both sets and no link or newer track types.
        EXPECT_FALSE(c.WaypointProtocols.Empty());
        EXPECT_FALSE(c.RouteProtocols.Contains(P::A201) || c.RouteProtocols.Contains(P::D210));
        EXPECT_FALSE(c.TrackProtocols.Contains(P::D301));
        EXPECT_TRUE(c.PvtProtocols.Empty());
    }
    EXPECT_EQ(known, 49);
}

TEST(ProductTable, IdsOutsideTheTableLeaveTheSetsEmpty) {
    // 8 and 26 lie in gaps between known ids, 113 just past the highest, and 0 and 65535 are the
    // ends of the range.
    for (unsigned id : {8u, 26u, 113u, 0u, 65535u}) {
        TProductData product;
        TGarminCapabilities c;
        // Puts A100 (0x64 is 100) into the waypoint set first, so the check below shows that an
        // unknown product also clears what was there. The length is given because the entry ends
        // in a zero byte.
        ParseProtocolArray(TGarminPacket{253, std::string("A\x64\x00", 3)}, c);
        ASSERT_TRUE(ParseProductData(ProductData(id, 300), product, c));
        EXPECT_TRUE(c.AllEmpty()) << id;
        EXPECT_EQ(product.ProductID, id);

        // A protocol array fills the sets again, but only if it is parsed after the product data,
        // which would otherwise wipe it. The literal is split because \x00D would be read as the
        // single byte 0x0D.
        ParseProtocolArray(TGarminPacket{253, std::string("A\x64\x00"
                                                          "D\x6C\x00",
                                                          6)},
                           c);
        EXPECT_EQ(c.WaypointProtocols, (TGarminProtocols{P::A100, P::D108})) << id;
    }
}

TEST(ProductTable, ShortDataChangesNothing) {
    TProductData product{29, 400, "old"};
    TGarminCapabilities c;
    c.TrackProtocols = {P::A301, P::D301};
    const TGarminCapabilities before = c;
    // Id and version need four bytes; anything shorter must be refused before the product or the
    // sets are touched.
    for (std::size_t length : {0, 1, 3}) {
        EXPECT_FALSE(ParseProductData(TGarminPacket{255, std::string(length, '\x01')}, product, c));
        EXPECT_EQ(c, before);
        EXPECT_EQ(product.ProductID, 29);
        EXPECT_EQ(product.SoftwareVersion, 400);
        EXPECT_EQ(product.ProductDescription, "old");
    }
}

TEST(ProductTable, StatusMessage) {
    TProductData product;
    TGarminCapabilities c;
    ASSERT_TRUE(ParseProductData(ProductData(77, 301), product, c));
    EXPECT_EQ(product.ProductDescription, "");
    EXPECT_EQ(ProductStatusMessage(product), "GPS ID: 77\r\nVersion: 301\r\nName: ");

    // The length 39 keeps both zero bytes: 30 characters, a zero, seven letters, a zero. The
    // product stores all of it, while the status message ends at the first zero.
    const std::string description("Model 12 Software Version 3.01\0VERBMAP\0", 39);
    ASSERT_TRUE(ParseProductData(ProductData(0xFFFF, 0xFFFF, description), product, c));
    EXPECT_EQ(product.ProductDescription, description);
    EXPECT_EQ(ProductStatusMessage(product), "GPS ID: 65535\r\nVersion: 65535\r\nName: Model 12 Software Version 3.01");
}

}  // namespace
