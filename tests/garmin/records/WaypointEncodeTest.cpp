/*
 * Pins the bytes that the waypoint encoders write, field by field, by comparing slices of the
 * encoded record with expected strings. One sample waypoint feeds the layout test, which runs once
 * for each entry of a table of formats and checks size and content. The rule tests start from the
 * same sample, change one or two values and look at the field or the record length that depends on
 * them. The expected strings are composed from shared pieces, because most of the formats begin
 * with the same 58 bytes and D108 and D109 share most of their body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "garmin/link/Framing.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/WaypointFormats.h"
#include "tests/garmin/records/RecordTestBytes.h"

namespace {

using namespace RecordTest;

using TEncoder = std::string (*)(const TGarminWaypoint&);

// The name has nine characters in lower case, so a six-byte upper-case field shows both the cut
// and the case change as WP0001. Symbol 300 is 0x12C: formats with two symbol bytes hold it whole,
// those with one hold 0x2C, which is 44. The tables below spell out the bytes of these values, so
// a change here has to be carried into them.
TGarminWaypoint Sample() {
    TGarminWaypoint w;
    w.Name = "wp0001abc";
    w.Comment = "Gipfel";
    w.Latitude = 48.137154;  // 574298617 semicircles
    w.Longitude = 90.0;      // 0x40000000
    // Time counts days and the records count seconds from the epoch, so half a day becomes 0.5 *
    // 86400 = 43200.
    w.Time = GarminEpoch + 0.5;
    w.Altitude = 520.5f;
    w.Proximity = 25.0f;
    w.Symbol = 300;  // low 8 bits: 44
    w.Display = 2;
    return w;
}

// Degrees become semicircles by the factor 2^31 / 180, hence 90 degrees give 2^30. This constant
// has to stay above D100Fields and D108Body: objects at namespace scope are initialised in the
// order of their definition, and both copy it.
const std::string Position = Le32(574298617) + Le32(0x40000000);

struct TField {
    std::size_t Offset;
    std::string Content;
};

// Takes the left list by value, so appending a format's own fields leaves the shared D100Fields
// and D108Body unchanged for the next table entry.
std::vector<TField> operator+(std::vector<TField> a, const std::vector<TField>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What every D100-based record holds in its first 58 bytes for the sample.
const std::vector<TField> D100Fields = {{0, "WP0001"}, {6, Position}, {14, Le32(43200)}, {18, "GIPFEL" + Spaces(34)}};

// Leaves out the first four bytes and everything from offset 48, where D108 and D109 differ: D109
// puts four more bytes at 48, which moves its strings to 52.
const std::vector<TField> D108Body = {{4, Le16(300)}, {6, Repeat(0, 6) + Repeat(0xFF, 12)},
                                      {24, Position}, {32, Float(520.5f)},
                                      {36, Missing},  {40, Float(25.0f)},
                                      {44, Spaces(4)}};

// The explicit length keeps the zero bytes, at the first of which a plain literal would end. It
// adds up as 9 for the name, 1 zero, 6 for the comment, 1 zero and 4 more zeros, 21 in all; D108
// thus ends at 48 + 21 = 69.
const std::string D108Strings = std::string("wp0001abc\0Gipfel\0\0\0\0\0", 21);

struct TRecordCase {
    const char* Format;
    TEncoder Encode;
    std::size_t Size;
    std::vector<TField> Fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TRecordCase. Without it, failure messages would show the parameter as a dump of raw bytes.
void PrintTo(const TRecordCase& c, std::ostream* os) { *os << c.Format; }

class RecordLayout : public ::testing::TestWithParam<TRecordCase> {};

TEST_P(RecordLayout, SampleWaypointByteForByte) {
    const TRecordCase& c = GetParam();
    const std::string record = c.Encode(Sample());
    // Has to be fatal: on a record that is too short, substr with an offset beyond the end would
    // throw, and the fields below would report nothing useful.
    ASSERT_EQ(record.size(), c.Size);
    for (const TField& f : c.Fields)
        EXPECT_EQ(record.substr(f.Offset, f.Content.size()), f.Content) << "at offset " << f.Offset;
}

// The fields of each entry adjoin without a gap and end at its size, so no byte goes unchecked.
// For D151 that is 58 shared bytes + 4 + 60 + 2 = 124. Keep this when adding a format. The lambda
// at the end makes the format the test's name, so formats must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AllFormats, RecordLayout,
    ::testing::Values(
        TRecordCase{"D100", EncodeD100, 58, D100Fields},
        TRecordCase{"D101", EncodeD101, 63, D100Fields + std::vector<TField>{{58, Float(25.0f)}, {62, Bytes({44})}}},
        TRecordCase{"D102", EncodeD102, 64, D100Fields + std::vector<TField>{{58, Float(25.0f)}, {62, Le16(300)}}},
        TRecordCase{"D103", EncodeD103, 60, D100Fields + std::vector<TField>{{58, Bytes({44, 2})}}},
        TRecordCase{"D104", EncodeD104, 65,
                    D100Fields + std::vector<TField>{{58, Float(25.0f)}, {62, Le16(300)}, {64, Bytes({5})}}},
        TRecordCase{"D105", EncodeD105, 20, {{0, Position}, {8, Le16(300)}, {10, std::string("wp0001abc\0", 10)}}},
        TRecordCase{"D106",
                    EncodeD106,
                    35,
                    {{0, Repeat(0, 14)}, {14, Position}, {22, Le16(300)}, {24, std::string("wp0001abc\0\0", 11)}}},
        TRecordCase{"D107", EncodeD107, 65,
                    D100Fields + std::vector<TField>{{58, Bytes({44, 2})}, {60, Float(25.0f)}, {64, Bytes({0})}}},
        TRecordCase{"D108", EncodeD108, 69,
                    D108Body + std::vector<TField>{{0, Bytes({0, 0xFF, 2, 0x60})}, {48, D108Strings}}},
        TRecordCase{"D109", EncodeD109, 73,
                    D108Body +
                        std::vector<TField>{{0, Bytes({1, 0, 0x5F, 0x70})}, {48, Le32(0xFFFFFFFF)}, {52, D108Strings}}},
        TRecordCase{"D150",
                    EncodeD150,
                    115,
                    {{0, "wp0001"},
                     {6, Spaces(2)},
                     {8, Bytes({4})},
                     {9, Position},
                     {17, Bytes({0, 0})},
                     {19, Spaces(56)},
                     {75, "Gipfel" + Spaces(34)}}},
        TRecordCase{"D151", EncodeD151, 124,
                    D100Fields + std::vector<TField>{{58, Float(25.0f)}, {62, Spaces(60)}, {122, Bytes({0, 2})}}},
        TRecordCase{"D152", EncodeD152, 124,
                    D100Fields + std::vector<TField>{{58, Float(25.0f)}, {62, Spaces(60)}, {122, Bytes({0, 4})}}},
        TRecordCase{"D154", EncodeD154, 126,
                    D100Fields +
                        std::vector<TField>{
                            {58, Float(25.0f)}, {62, Spaces(60)}, {122, Bytes({0, 4})}, {124, Le16(300)}}},
        TRecordCase{
            "D155",
            EncodeD155, 127,
            D100Fields +
                std::vector<TField>{
                    {58, Float(25.0f)}, {62, Spaces(60)}, {122, Bytes({0, 4})}, {124, Le16(300)}, {126, Bytes({5})}}}),
    [](const auto& info) { return std::string(info.param.Format); });

// One field of one format for a waypoint that differs from the sample in one value.
struct TRuleCase {
    const char* Legend;
    TEncoder Encode;
    // Applied to a fresh copy of the sample, so Content has to be right for the sample with just
    // this change.
    std::function<void(TGarminWaypoint&)> Change;
    std::size_t Offset;
    std::string Content;
};

TEST(WaypointEncodeRules, FieldValues) {
    // Declared before the table because some of the lambdas hold it by reference and run in the
    // loop below.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Time 0.0 lies 32873 days before the epoch; -2840227200 seconds wrap modulo 2^32 to
    // 0x56B59280, stored low byte first. Upper-casing in Windows-1252 has no constant distance:
    // 0xE4 goes to 0xC4, but 0xFF to 0x9F and 0x9A to 0x8A, while 0xDF stays. D109 keeps 0x1F in
    // the low five bits and adds the display above them: 1 gives 0x1F + 0x20 = 0x3F, and 6 & 3 = 2
    // gives 0x1F + 0x40 = 0x5F. D101 and D102 deliberately differ for a negative proximity.
    const TRuleCase cases[] = {
        {"no time is the epoch's distance to 1899", EncodeD100, [](auto& w) { w.Time = 0.0; }, 14,
         Bytes({0x80, 0x92, 0xB5, 0x56})},
        {"long comment cut at 40", EncodeD100, [](auto& w) { w.Comment = std::string(39, 'x') + "yz"; }, 18,
         std::string(39, 'X') + "Y"},
        {"diacritics upper-cased in Windows-1252", EncodeD100, [](auto& w) { w.Name = "\xE4\xF6\xFC\xDF\xFF\x9A"; }, 0,
         "\xC4\xD6\xDC\xDF\x9F\x8A"},
        {"D101 proximity 0 missing", EncodeD101, [](auto& w) { w.Proximity = 0.0f; }, 58, Missing},
        {"D101 negative proximity kept", EncodeD101, [](auto& w) { w.Proximity = -5.0f; }, 58, Float(-5.0f)},
        {"D101 NaN proximity missing", EncodeD101, [&](auto& w) { w.Proximity = nan; }, 58, Missing},
        {"D101 no symbol is 18", EncodeD101, [](auto& w) { w.Symbol = -1; }, 62, Bytes({18})},
        {"D102 no symbol is 18", EncodeD102, [](auto& w) { w.Symbol = -1; }, 62, Le16(18)},
        {"D102 symbol low 16 bits", EncodeD102, [](auto& w) { w.Symbol = 70000; }, 62, Le16(70000 & 0xFFFF)},
        {"D102 negative proximity missing", EncodeD102, [](auto& w) { w.Proximity = -5.0f; }, 58, Missing},
        {"D102 NaN proximity missing", EncodeD102, [&](auto& w) { w.Proximity = nan; }, 58, Missing},
        {"D103 no symbol is 0", EncodeD103, [](auto& w) { w.Symbol = -1; }, 58, Bytes({0})},
        {"D107 no symbol is 0", EncodeD107, [](auto& w) { w.Symbol = -1; }, 58, Bytes({0})},
        {"D104 display 0 is 3", EncodeD104, [](auto& w) { w.Display = 0; }, 64, Bytes({3})},
        {"D104 display 1 is 1", EncodeD104, [](auto& w) { w.Display = 1; }, 64, Bytes({1})},
        {"D155 unknown display is 3", EncodeD155, [](auto& w) { w.Display = 7; }, 126, Bytes({3})},
        {"D108 missing altitude", EncodeD108, [](auto& w) { w.Altitude = MissingAltitude; }, 32, Missing},
        {"D108 altitude -1e6 missing", EncodeD108, [](auto& w) { w.Altitude = -1.0e6f; }, 32, Missing},
        {"D108 NaN altitude missing", EncodeD108, [&](auto& w) { w.Altitude = nan; }, 32, Missing},
        {"D108 altitude -500 kept", EncodeD108, [](auto& w) { w.Altitude = -500.0f; }, 32, Float(-500.0f)},
        {"D108 no symbol is 18", EncodeD108, [](auto& w) { w.Symbol = -1; }, 4, Le16(18)},
        {"D109 display in bits 5-6", EncodeD109, [](auto& w) { w.Display = 1; }, 2, Bytes({0x3F})},
        {"D109 display taken by its low 2 bits", EncodeD109, [](auto& w) { w.Display = 6; }, 2, Bytes({0x5F})},
        {"D150 name without case change", EncodeD150, [](auto& w) { w.Name = "ab"; }, 0, "ab    "},
    };
    for (const TRuleCase& c : cases) {
        TGarminWaypoint w = Sample();
        c.Change(w);
        EXPECT_EQ(c.Encode(w).substr(c.Offset, c.Content.size()), c.Content) << c.Legend;
    }
}

// An empty comment still takes its zero byte: 48 + 3 + 1 + 0 + 1 + 4 = 57.
TEST(WaypointEncodeRules, D108OfShortNameAndEmptyComment) {
    TGarminWaypoint w = Sample();
    w.Name = "Alm";
    w.Comment.clear();
    const std::string record = EncodeD108(w);
    EXPECT_EQ(record.size(), 57u);
    EXPECT_EQ(record.substr(48), std::string("Alm\0\0\0\0\0\0", 9));
}

// Zero-terminated formats: the record always fits in one packet, the comment gives way first.
struct TFitCase {
    const char* Format;
    TEncoder Encode;
    // Equals the record size less the characters of both texts, for the D108 sample 69 - 9 - 6 =
    // 54.
    std::size_t Fixed;  // bytes besides name, comment and their zero bytes
    bool CarriesComment;
};

TEST(WaypointEncodeRules, ZeroTerminatedRecordsFitOnePacket) {
    const TFitCase formats[] = {{"D105", EncodeD105, 11, false},
                                {"D106", EncodeD106, 26, false},
                                {"D108", EncodeD108, 54, true},
                                {"D109", EncodeD109, 58, true}};
    for (const TFitCase& f : formats) {
        const std::size_t room = MaxPacketData - f.Fixed;
        TGarminWaypoint w = Sample();

        // Each text alone is too long for the packet, so the name takes all the room and the
        // comment is left empty.
        w.Name = std::string(300, 'n');
        w.Comment = std::string(300, 'c');
        std::string record = f.Encode(w);
        EXPECT_EQ(record.size(), MaxPacketData) << f.Format;
        // The search covers the whole record, not just the texts, so no other byte of the sample
        // may be 0x63, the code of 'c'. The counts below depend on the same for 'n'.
        EXPECT_EQ(record.find('c'), std::string::npos) << f.Format << ": name first";
        EXPECT_NO_THROW(BuildFrame({35, record})) << f.Format;

        if (!f.CarriesComment) continue;
        // Now the name fits whole and the comment is cut to what remains, room - 150 characters.
        w.Name = std::string(150, 'n');
        record = f.Encode(w);
        EXPECT_EQ(record.size(), MaxPacketData) << f.Format;
        EXPECT_EQ(std::count(record.begin(), record.end(), 'n'), 150) << f.Format;
        EXPECT_EQ(std::count(record.begin(), record.end(), 'c'), static_cast<long>(room - 150)) << f.Format;
    }
}

}  // namespace
