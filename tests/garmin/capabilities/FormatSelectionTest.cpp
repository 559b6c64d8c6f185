/*
 * Checks which waypoint format is used when a protocol set offers several or none, and which name
 * field follows from the waypoint and route sets together. The expected results come from calling
 * the single encoders and decoders directly, so no record layout is repeated here. One sample
 * waypoint feeds the tests, and the last one also measures how much of a long name the encoders
 * really send.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/QuillonError.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/WaypointFormats.h"

namespace {

using P = TGarminProtocol;

TGarminWaypoint Sample() {
    TGarminWaypoint w;
    w.Name = "Alm";
    w.Comment = "Gipfel";
    w.Latitude = 47.5;
    w.Longitude = 11.25;
    w.Symbol = 7;
    w.Display = 2;
    return w;
}

TEST(FormatSelection, FirstFormatInOrdinalOrderWins) {
    struct TCase {
        const char* Legend;
        TGarminProtocols Set;
        std::string (*Encode)(const TGarminWaypoint&);
        void (*Decode)(const TGarminPacket&, TGarminWaypoint&);
    };
    // The order in which a set is written has no say: {D108, D103} must still pick D103. In the
    // route set, A201, D202 and D210 are passed over and D108 is used.
    const TCase cases[] = {
        {"D103 before D108", {P::D108, P::D103}, EncodeD103, DecodeD103},
        {"D109 before D150", {P::D150, P::D109}, EncodeD109, DecodeD109},
        {"route set with links", {P::A201, P::D202, P::D108, P::D210}, EncodeD108, DecodeD108},
        {"D155 alone", {P::A100, P::D155}, EncodeD155, DecodeD155},
        {"D152 before D154", {P::D154, P::D152}, EncodeD152, DecodeD152},
        {"D100 before all", {P::D155, P::D100, P::D105}, EncodeD100, DecodeD100},
    };
    for (const TCase& c : cases) {
        const std::string record = EncodeWaypoint(Sample(), c.Set);
        EXPECT_EQ(record, c.Encode(Sample())) << c.Legend;

        // A record that every format reads differently: the chosen decoder shows in the result.
        const TGarminPacket packet{35, std::string(80, 'A') + std::string(60, '\x05')};
        // Both start from the same defaults, so a field the format doesn't carry compares equal
        // and a difference can only come from the choice of decoder.
        TGarminWaypoint selected, direct;
        DecodeWaypoint(packet, selected, c.Set);
        c.Decode(packet, direct);
        EXPECT_EQ(selected.Name, direct.Name) << c.Legend;
        EXPECT_EQ(selected.Comment, direct.Comment) << c.Legend;
        EXPECT_EQ(selected.Latitude, direct.Latitude) << c.Legend;
        EXPECT_EQ(selected.Proximity, direct.Proximity) << c.Legend;
        EXPECT_EQ(selected.Symbol, direct.Symbol) << c.Legend;
        EXPECT_EQ(selected.Display, direct.Display) << c.Legend;
    }
}

TEST(FormatSelection, UnsupportedWithoutAWaypointFormat) {
    // An empty set, an A protocol alone, and a route set whose D201 and D210 are no waypoint
    // formats: all three must be refused in both directions.
    const TGarminProtocols sets[] = {{}, {P::A100}, {P::A200, P::D201, P::D210}};
    for (const TGarminProtocols& set : sets) {
        try {
            EncodeWaypoint(Sample(), set);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and goes on,
            // so the decoding half and the remaining sets are still tested.
            ADD_FAILURE() << "encoded";
        } catch (const TQuillonError& e) {
            EXPECT_STREQ(e.what(), "Unsupported waypoint format");
        }
        TGarminWaypoint w = Sample();
        try {
            // The data is a proper D108 record, so the exception has to come from the protocol set
            // and not from the bytes.
            DecodeWaypoint(TGarminPacket{35, EncodeD108(Sample())}, w, set);
            ADD_FAILURE() << "decoded";
        } catch (const TQuillonError& e) {
            EXPECT_STREQ(e.what(), "Unsupported waypoint format");
        }
        // The refusal must come before the waypoint is written to.
        EXPECT_EQ(w.Name, "Alm");
    }
}

// Route points are waypoints on the receiver: the narrower of the two formats names both.
TEST(FormatSelection, NameFieldOfTheReceiver) {
    struct TCase {
        const char* Legend;
        TGarminProtocols Waypoints, Routes;
        TNameField Field;
    };
    // D108 alone allows 201 characters and D103 only 6, so D108 waypoints with D103 route points
    // give {6, true}. An empty route set narrows nothing, as D109 with 197 shows, and without a
    // format on either side the result is {6, true} again.
    const TCase cases[] = {
        {"D103 both (product 73)", {P::A100, P::D103}, {P::A200, P::D201, P::D103}, {6, true}},
        {"D108 both", {P::A100, P::D108}, {P::A201, P::D202, P::D108, P::D210}, {201, false}},
        {"D109", {P::D109}, {}, {197, false}},
        {"D105 waypoints, D106 routes", {P::D105}, {P::D106}, {229, false}},
        {"D150 keeps the case", {P::D150}, {P::D150}, {6, false}},
        {"D108 waypoints, D103 route points", {P::D108}, {P::D103}, {6, true}},
        {"no format", {P::A100}, {P::A200}, {6, true}},
    };
    for (const TCase& c : cases) {
        TGarminCapabilities capabilities;
        capabilities.WaypointProtocols = c.Waypoints;
        capabilities.RouteProtocols = c.Routes;
        EXPECT_EQ(ReceiverNameField(capabilities), c.Field) << c.Legend;
    }
    // Each long field is what its encoder sends of a name, to the byte.
    const struct {
        std::string (*Encode)(const TGarminWaypoint&);
        std::size_t Length;
    } encoders[] = {{EncodeD105, D105NameLength},
                    {EncodeD106, D106NameLength},
                    {EncodeD108, D108NameLength},
                    {EncodeD109, D109NameLength}};
    TGarminWaypoint longName = Sample();
    longName.Name = std::string(300, '~');
    for (const auto& e : encoders) {
        const std::string record = e.Encode(longName);
        // The full run followed by a zero shows that the name is not cut too early; the next
        // check, for a run one longer, shows that it is not cut too late.
        EXPECT_NE(record.find(std::string(e.Length, '~') + '\0'), std::string::npos) << e.Length;
        EXPECT_EQ(record.find(std::string(e.Length + 1, '~')), std::string::npos) << e.Length;
    }
}

}  // namespace
