/*
 * Checks how a protocol array, a run of three-byte entries, is sorted into the capability sets,
 * and how protocol tags map to members and back. Small helpers build packets from readable tags
 * and parse them into empty or given capabilities. An A entry selects the class for the D entries
 * after it, so most cases are about the order of entries and about those that match nothing. The
 * tag test then walks the whole enumeration to prove that the mapping works both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/capabilities/ProtocolTags.h"

namespace {

using P = TGarminProtocol;

// A tag letter and its number, low byte first: A100 becomes 'A', 0x64, 0x00. The braces build the
// string from three characters, so a zero byte is kept.
std::string Entry(char tag, unsigned number) {
    return {tag, static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)};
}

// "A100 D103 ..." as packet data; tags spelt with their letter and number.
TGarminPacket Array(const std::vector<std::string>& tags) {
    std::string data;
    // Digits must follow the letter, or stoul throws. Numbers above 65535 lose their upper bits in
    // Entry.
    for (const std::string& t : tags) data += Entry(t[0], static_cast<unsigned>(std::stoul(t.substr(1))));
    return TGarminPacket{253, data};
}

// Takes the capabilities by value, so a test can start from filled sets and still compare with its
// own copy afterwards.
TGarminCapabilities Parsed(const TGarminPacket& packet, TGarminCapabilities c = {}) {
    ParseProtocolArray(packet, c);
    return c;
}

TEST(ProtocolArray, WorkedExample) {
    // A010 opens no set, A100 opens the waypoints and A200 the routes. D103 occurs twice and lands
    // in whichever set is open at that point.
    const TGarminCapabilities c =
        Parsed(Array({"P000", "L001", "A010", "A100", "D103", "A200", "D201", "D103", "A300", "D300", "A500", "D501"}));
    TGarminCapabilities expected;
    expected.WaypointProtocols = {P::A100, P::D103};
    expected.RouteProtocols = {P::A200, P::D201, P::D103};
    expected.TrackProtocols = {P::A300, P::D300};
    expected.AlmanacProtocols = {P::A500, P::D501};
    EXPECT_EQ(c, expected);
}

TEST(ProtocolArray, EdgeCases) {
    struct TCase {
        const char* Legend;
        TGarminPacket Packet;
        TGarminProtocols Waypoint, Route, Track;
    };
    // The class is the hundreds of the last A number. A150 is no member but still selects class 1,
    // so D103 goes to the waypoints; A902 and A65535 select classes without a set, so the D100
    // after them is dropped. Tags in lower case count as neither A nor D, and the other letters
    // leave the class as it was.
    const TCase cases[] = {
        {"empty", Array({}), {}, {}, {}},
        {"one byte", TGarminPacket{253, "A"}, {}, {}, {}},
        {"two bytes", TGarminPacket{253, Entry('A', 100).substr(0, 2)}, {}, {}, {}},
        {"incomplete last entry ignored",
         TGarminPacket{253, Entry('A', 100) + Entry('D', 103) + "D"},
         {P::A100, P::D103},
         {},
         {}},
        {"D before any A", Array({"D103", "A100"}), {P::A100}, {}, {}},
        {"class 0", Array({"A010", "D100"}), {}, {}, {}},
        {"class 900", Array({"A902", "D100"}), {}, {}, {}},
        {"unknown A sets its class", Array({"A150", "D103"}), {P::D103}, {}, {}},
        {"D goes to the current class", Array({"A200", "D100"}), {}, {P::A200, P::D100}, {}},
        {"D numbers that are no members", Array({"A100", "D110", "A300", "D313"}), {P::A100}, {}, {P::A300}},
        {"lower-case tags", Array({"a100", "A100", "d103"}), {P::A100}, {}, {}},
        {"other tags keep the class", Array({"A300", "P000", "D301"}), {}, {}, {P::A300, P::D301}},
        {"highest number", Array({"A65535", "D100"}), {}, {}, {}},
    };
    for (const TCase& c : cases) {
        const TGarminCapabilities parsed = Parsed(c.Packet);
        EXPECT_EQ(parsed.WaypointProtocols, c.Waypoint) << c.Legend;
        EXPECT_EQ(parsed.RouteProtocols, c.Route) << c.Legend;
        EXPECT_EQ(parsed.TrackProtocols, c.Track) << c.Legend;
    }
}

TEST(ProtocolArray, EveryClassHasItsSet) {
    // Class 5 is left out here; the worked example covers it with A500 and D501.
    const TGarminCapabilities c = Parsed(Array({"A400", "D403", "A600", "D600", "A700", "D700", "A800", "D800"}));
    EXPECT_EQ(c.ProximityProtocols, (TGarminProtocols{P::A400, P::D403}));
    EXPECT_EQ(c.DateTimeProtocols, (TGarminProtocols{P::A600, P::D600}));
    EXPECT_EQ(c.PositionProtocols, (TGarminProtocols{P::A700, P::D700}));
    EXPECT_EQ(c.PvtProtocols, (TGarminProtocols{P::A800, P::D800}));
}

TEST(ProtocolArray, OnlyAddsAndTheClassBelongsToOneCall) {
    TGarminCapabilities c;
    // Filled beforehand and expected unchanged at the end: unlike product data, a protocol array
    // must not clear the sets it doesn't mention.
    c.TrackProtocols = {P::A300, P::D300};
    c = Parsed(Array({"A100", "D108"}), c);
    c = Parsed(Array({"D109"}), c);  // no class carried over from the packet before
    TGarminCapabilities expected;
    expected.WaypointProtocols = {P::A100, P::D108};
    expected.TrackProtocols = {P::A300, P::D300};
    EXPECT_EQ(c, expected);
    EXPECT_EQ(Parsed(Array({"A100", "D108"}), c), c);  // the same packet again changes nothing
}

TEST(ProtocolTags, NamesAndNumbers) {
    const std::vector<std::pair<std::string, P>> known = {
        {"A100", P::A100}, {"A201", P::A201}, {"A800", P::A800}, {"D100", P::D100}, {"D109", P::D109},
        {"D150", P::D150}, {"D154", P::D154}, {"D155", P::D155}, {"D210", P::D210}, {"D310", P::D310},
        {"D403", P::D403}, {"D551", P::D551}, {"D800", P::D800}, {"A302", P::A302}, {"D312", P::D312}};
    for (const auto& [tag, protocol] : known) {
        EXPECT_EQ(ProtocolFromTag(tag), protocol) << tag;
        EXPECT_EQ(ProtocolTag(protocol), tag);
    }
    // D153, D110 and A010 are well formed but name no member. The others fail on form: wrong case
    // or letter, no digits, trailing text, a sign, or a number beyond 16 bits.
    for (const char* tag : {"D153", "D110", "A010", "d100", "D", "", "D100x", "X100", "D-100", "D99999"})
        EXPECT_EQ(ProtocolFromTag(tag), std::nullopt) << tag;
    // A value without a member gives an empty tag, which the loop below relies on to skip the
    // unused ordinals.
    EXPECT_EQ(ProtocolTag(static_cast<P>(0)), "");

    int members = 0;
    for (int ordinal = 0; ordinal < GarminProtocolCount; ++ordinal) {
        const std::string tag = ProtocolTag(static_cast<P>(ordinal));
        if (tag.empty()) continue;
        ++members;
        // Mapping back to the same ordinal also proves that no two members share a tag.
        EXPECT_EQ(ProtocolFromTag(tag), static_cast<P>(ordinal)) << tag;
    }
    // The 42 members at ordinals 4 to 45 and the four after them make 46, so a new protocol has to
    // be counted here as well.
    EXPECT_EQ(members, 46);  // 10 A and 32 D members, ordinals 4..45; A302 D302 D311 D312 after them
}

}  // namespace
