/*
 * Checks the waypoint decoders, largely by running the matching encoders backwards. A sample is
 * encoded and then decoded into a preset waypoint with other values, so each field must end up
 * either as the sample's value, in the form the format can carry, or as the untouched preset.
 * Other tests cut the encoded bytes short or overwrite them at fixed offsets to reach text
 * trimming, missing values, display codes and symbols. The last one feeds all decoders random
 * bytes of every length up to 255.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "base/QuillonError.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/WaypointFormats.h"
#include "tests/garmin/records/RecordTestBytes.h"

namespace {

using namespace RecordTest;

using TEncoder = std::string (*)(const TGarminWaypoint&);
using TDecoder = void (*)(const TGarminPacket&, TGarminWaypoint&);

// Made from a whole number of Garmin seconds, so it survives encoding and can be compared exactly.
const double SampleTime = GarminTimeToDateTime(1000000000);

// The values are chosen to show what a format loses: the name has nine lower-case characters where
// many formats hold six in upper case, and symbol 300 does not fit in one byte.
TGarminWaypoint Sample() {
    TGarminWaypoint w;
    w.Name = "wp0001abc";
    w.Comment = "Gipfel";
    w.Latitude = 48.137154;
    w.Longitude = -11.575382;
    w.Time = SampleTime;
    w.Altitude = 520.5f;
    w.Proximity = 25.0f;
    w.Symbol = 300;
    w.Display = 2;
    return w;
}

// What a receive handler hands the decoder: every value distinct from the sample.
TGarminWaypoint Preset() {
    TGarminWaypoint w;
    w.Name = "preset";
    w.Comment = "preset comment";
    w.Latitude = -1.0;
    w.Longitude = -2.0;
    w.Time = 12345.0;
    w.Altitude = MissingAltitude;
    w.Proximity = 0.0f;
    w.Symbol = -1;
    w.Display = 1;
    return w;
}

// Compares doubles exactly, which works because both sides come from the same preset or from
// decoding the same bytes.
void ExpectSame(const TGarminWaypoint& actual, const TGarminWaypoint& expected) {
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Comment, expected.Comment);
    EXPECT_EQ(actual.Latitude, expected.Latitude);
    EXPECT_EQ(actual.Longitude, expected.Longitude);
    EXPECT_EQ(actual.Time, expected.Time);
    EXPECT_EQ(actual.Altitude, expected.Altitude);
    EXPECT_EQ(actual.Proximity, expected.Proximity);
    EXPECT_EQ(actual.Symbol, expected.Symbol);
    EXPECT_EQ(actual.Display, expected.Display);
}

TGarminPacket Packet(std::string data) { return TGarminPacket{35, std::move(data)}; }

struct TFormat {
    const char* Name;
    TEncoder Encode;
    TDecoder Decode;
    // True for formats that begin with the 58 bytes of D100. Their decoders raise an error when
    // that part is incomplete, while the others leave the waypoint alone.
    bool BasedOnD100;
};

// The case tables below pick rows by index, 0 to 9 for D100 to D109 and 10 to 14 for D150, D151,
// D152, D154 and D155. A row inserted in the middle would shift them onto the wrong formats.
const TFormat Formats[] = {
    {"D100", EncodeD100, DecodeD100, true},  {"D101", EncodeD101, DecodeD101, true},
    {"D102", EncodeD102, DecodeD102, true},  {"D103", EncodeD103, DecodeD103, true},
    {"D104", EncodeD104, DecodeD104, true},  {"D105", EncodeD105, DecodeD105, false},
    {"D106", EncodeD106, DecodeD106, false}, {"D107", EncodeD107, DecodeD107, true},
    {"D108", EncodeD108, DecodeD108, false}, {"D109", EncodeD109, DecodeD109, false},
    {"D150", EncodeD150, DecodeD150, false}, {"D151", EncodeD151, DecodeD151, true},
    {"D152", EncodeD152, DecodeD152, true},  {"D154", EncodeD154, DecodeD154, true},
    {"D155", EncodeD155, DecodeD155, true},
};

// What a format carries of the sample; unset members keep the preset.
struct TRoundTripCase {
    TFormat Format;
    // The sample's name as the format returns it, possibly cut or upper-cased.
    const char* Name;
    std::optional<std::string> Comment;
    // Where true, the sample's value must come back exactly.
    bool Time, Altitude, Proximity;
    std::optional<std::int32_t> Symbol, Display;
};

// GoogleTest calls this to print the parameter; without it, the struct would show as raw bytes.
void PrintTo(const TRoundTripCase& c, std::ostream* os) { *os << c.Format.Name; }

class RoundTrip : public ::testing::TestWithParam<TRoundTripCase> {};

TEST_P(RoundTrip, ReturnsEveryFieldTheFormatCarries) {
    const TRoundTripCase& c = GetParam();
    TGarminWaypoint w = Preset();
    c.Format.Decode(Packet(c.Format.Encode(Sample())), w);

    const TGarminWaypoint preset = Preset();
    EXPECT_EQ(w.Name, c.Name);
    EXPECT_EQ(w.Comment, c.Comment.value_or(preset.Comment));
    // One semicircle is about 8.4e-8 degrees, so rounding to the nearest costs at most half of
    // that and stays within the tolerance.
    EXPECT_NEAR(w.Latitude, Sample().Latitude, 1.0e-7);
    EXPECT_NEAR(w.Longitude, Sample().Longitude, 1.0e-7);
    EXPECT_EQ(w.Time, c.Time ? SampleTime : preset.Time);
    EXPECT_EQ(w.Altitude, c.Altitude ? Sample().Altitude : preset.Altitude);
    EXPECT_EQ(w.Proximity, c.Proximity ? Sample().Proximity : preset.Proximity);
    EXPECT_EQ(w.Symbol, c.Symbol.value_or(preset.Symbol));
    EXPECT_EQ(w.Display, c.Display.value_or(preset.Display));
}

const auto Keep = std::nullopt;

// Symbol 44 marks formats with a one-byte symbol, as 300 - 256 is 44; those with two bytes give
// 300. D150 cuts the name to six characters but keeps its case, while D105, D106, D108 and D109
// return it whole.
INSTANTIATE_TEST_SUITE_P(
    AllFormats, RoundTrip,
    ::testing::Values(TRoundTripCase{Formats[0], "WP0001", "GIPFEL", true, false, false, Keep, Keep},
                      TRoundTripCase{Formats[1], "WP0001", "GIPFEL", true, false, true, 44, Keep},
                      TRoundTripCase{Formats[2], "WP0001", "GIPFEL", true, false, true, 300, Keep},
                      TRoundTripCase{Formats[3], "WP0001", "GIPFEL", true, false, false, 44, 2},
                      TRoundTripCase{Formats[4], "WP0001", "GIPFEL", true, false, true, 300, 2},
                      TRoundTripCase{Formats[5], "wp0001abc", Keep, false, false, false, 300, Keep},
                      TRoundTripCase{Formats[6], "wp0001abc", Keep, false, false, false, 300, Keep},
                      TRoundTripCase{Formats[7], "WP0001", "GIPFEL", true, false, true, 44, 2},
                      TRoundTripCase{Formats[8], "wp0001abc", "Gipfel", false, true, true, 300, 2},
                      TRoundTripCase{Formats[9], "wp0001abc", "Gipfel", false, true, true, 300, 2},
                      TRoundTripCase{Formats[10], "wp0001", "Gipfel", false, false, false, Keep, Keep},
                      TRoundTripCase{Formats[11], "WP0001", "GIPFEL", true, false, true, Keep, Keep},
                      TRoundTripCase{Formats[12], "WP0001", "GIPFEL", true, false, true, Keep, Keep},
                      TRoundTripCase{Formats[13], "WP0001", "GIPFEL", true, false, true, 300, Keep},
                      TRoundTripCase{Formats[14], "WP0001", "GIPFEL", true, false, true, 300, 2}),
    [](const auto& info) { return std::string(info.param.Format.Name); });

// Data cut short: the D100 part raises, a missing extension keeps the preset (the waypoint
// then looks as `like` decodes it), a standalone format leaves the whole waypoint as preset.
enum class TOutcome { ShortPacket, Like, Unchanged };

struct TShortCase {
    TFormat Format;
    std::size_t Length;
    TOutcome Outcome;
    // Required when Outcome is Like, since it is then called without a null check.
    TDecoder Like = nullptr;
};

TEST(WaypointDecode, ShortData) {
    // An extension counts only as a whole: D101 cut to 62 bytes lacks just its symbol byte, yet
    // its proximity is not taken either. D155 falls back in steps, at 126 bytes to what D154 reads
    // and at 125 to what D151 reads.
    const TShortCase cases[] = {
        {Formats[0], 57, TOutcome::ShortPacket},        {Formats[1], 57, TOutcome::ShortPacket},
        {Formats[14], 0, TOutcome::ShortPacket},        {Formats[11], 57, TOutcome::ShortPacket},
        {Formats[0], 58, TOutcome::Like, DecodeD100},   {Formats[1], 60, TOutcome::Like, DecodeD100},
        {Formats[1], 62, TOutcome::Like, DecodeD100},   {Formats[2], 63, TOutcome::Like, DecodeD100},
        {Formats[3], 59, TOutcome::Like, DecodeD100},   {Formats[4], 64, TOutcome::Like, DecodeD100},
        {Formats[7], 64, TOutcome::Like, DecodeD100},   {Formats[11], 123, TOutcome::Like, DecodeD100},
        {Formats[12], 123, TOutcome::Like, DecodeD100}, {Formats[13], 125, TOutcome::Like, DecodeD151},
        {Formats[14], 125, TOutcome::Like, DecodeD151}, {Formats[14], 126, TOutcome::Like, DecodeD154},
        {Formats[5], 9, TOutcome::Unchanged},           {Formats[6], 23, TOutcome::Unchanged},
        {Formats[8], 47, TOutcome::Unchanged},          {Formats[9], 51, TOutcome::Unchanged},
        {Formats[10], 114, TOutcome::Unchanged},
    };
    for (const TShortCase& c : cases) {
        SCOPED_TRACE(std::string(c.Format.Name) + " of " + std::to_string(c.Length) + " bytes");
        const std::string full = c.Format.Encode(Sample());
        const TGarminPacket cut = Packet(full.substr(0, c.Length));
        TGarminWaypoint w = Preset();
        // Stays as it is for ShortPacket and Unchanged, so the comparison at the end also proves
        // that a refused packet has changed nothing in the waypoint.
        TGarminWaypoint expected = Preset();
        switch (c.Outcome) {
            case TOutcome::ShortPacket:
                try {
                    c.Format.Decode(cut, w);
                    ADD_FAILURE() << "no error";
                } catch (const TQuillonError& e) {
                    EXPECT_STREQ(e.what(), "Short Packet");
                }
                break;
            case TOutcome::Like:
                // Gets the uncut bytes of the format under test, reads the leading part it knows
                // and ignores the rest.
                c.Like(Packet(full), expected);
                c.Format.Decode(cut, w);
                break;
            case TOutcome::Unchanged: c.Format.Decode(cut, w); break;
        }
        ExpectSame(w, expected);
    }
}

TEST(WaypointDecode, D105AndD106WithNothingAfterTheFixedPart) {
    TGarminWaypoint w = Preset();
    // 10 bytes hold both coordinates and the symbol. The name is then empty, not left at the
    // preset; with one byte less, the whole waypoint would stay unchanged.
    DecodeD105(Packet(EncodeD105(Sample()).substr(0, 10)), w);
    EXPECT_EQ(w.Name, "");
    EXPECT_EQ(w.Symbol, 300);

    w = Preset();
    DecodeD106(Packet(EncodeD106(Sample()).substr(0, 24)), w);
    EXPECT_EQ(w.Name, "");
    EXPECT_NEAR(w.Latitude, Sample().Latitude, 1.0e-7);
}

TEST(WaypointDecode, TrimsFixedTextFields) {
    struct TCase {
        std::string Field;
        std::string Name;
    };
    // Zeros, spaces and control characters go from both ends but stay inside the text. Where char
    // is signed, 0xC4 is negative, so a plain comparison with a space would wrongly strip it.
    const TCase cases[] = {
        {std::string("AB\0\0\0\0", 6), "AB"},
        {" \x01"
         "A B\t",
         "A B"},
        {"A\x01"
         "B   ",
         "A\x01"
         "B"},
        {std::string(6, '\0'), ""},
        {"\xC4"
         "RGER ",
         "\xC4"
         "RGER"},  // bytes above 0x7F are text
    };
    for (const TCase& c : cases) {
        std::string data = EncodeD100(Sample());
        // The name is the first field of D100. Each replacement must be six bytes long, or
        // everything after it would shift.
        data.replace(0, 6, c.Field);
        TGarminWaypoint w = Preset();
        DecodeD100(Packet(data), w);
        EXPECT_EQ(w.Name, c.Name);
    }
}

TEST(WaypointDecode, D108Strings) {
    // The first 48 bytes of D108 have fixed places; the name and the comment follow as
    // zero-terminated strings.
    const std::string fixed = EncodeD108(Sample()).substr(0, 48);
    struct TCase {
        std::string Strings;
        std::string Name, Comment;
    };
    // Each string ends at a zero or at the end of the data. A leading zero is an empty name, and
    // what follows it is still the comment. A string that is absent comes back empty and does not
    // keep the preset.
    const TCase cases[] = {
        {"ABC", "ABC", ""},                            // no terminating zero
        {std::string("ABC\0", 4), "ABC", ""},          // nothing after the zero
        {std::string("ABC\0Note", 8), "ABC", "Note"},  // comment without its zero
        {std::string("\0Note\0\0\0\0\0", 10), "", "Note"},
        {"", "", ""},
    };
    for (const TCase& c : cases) {
        TGarminWaypoint w = Preset();
        DecodeD108(Packet(fixed + c.Strings), w);
        EXPECT_EQ(w.Name, c.Name);
        EXPECT_EQ(w.Comment, c.Comment);
        // D108 has no time, so the preset's must survive.
        EXPECT_EQ(w.Time, Preset().Time);
    }
}

TEST(WaypointDecode, NoValueBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // This makes it the largest float that still counts as a value.
    const float below1e24 = std::nextafter(1.0e24f, 0.0f);  // 1.0e24f itself lies above 1.0e24
    struct TCase {
        float Wire;
        float Altitude;
        float Proximity;
    };
    // A missing altitude becomes MissingAltitude, but a missing proximity becomes 0. Negative
    // values pass unchanged, even for the proximity.
    const TCase cases[] = {
        {1.0e25f, MissingAltitude, 0.0f},  {1.0e24f, MissingAltitude, 0.0f}, {nan, MissingAltitude, 0.0f},
        {below1e24, below1e24, below1e24}, {250.5f, 250.5f, 250.5f},         {-500.0f, -500.0f, -500.0f},
    };
    for (const TCase& c : cases) {
        std::string data = EncodeD108(Sample());
        // In D108 the altitude starts at byte 32 and the proximity at byte 40, so both get the
        // same four bytes.
        data.replace(32, 4, Float(c.Wire));
        data.replace(40, 4, Float(c.Wire));
        TGarminWaypoint w = Preset();
        DecodeD108(Packet(data), w);
        EXPECT_EQ(w.Altitude, c.Altitude) << c.Wire;
        EXPECT_EQ(w.Proximity, c.Proximity) << c.Wire;
    }
}

TEST(WaypointDecode, DisplayCodes) {
    struct TCase {
        int Byte;
        std::int32_t D104, D155;
    };
    // The two formats differ on code 0, which D104 reads as display 1 and D155 as 0. Codes 1 and 5
    // give 1 and 2 in both, and the remaining ones here fall back to 0.
    const TCase cases[] = {{0, 1, 0}, {1, 1, 1}, {3, 0, 0}, {5, 2, 2}, {2, 0, 0}, {255, 0, 0}};
    for (const TCase& c : cases) {
        std::string d104 = EncodeD104(Sample());
        // The display byte is the last one of D104, after the 58 bytes of D100, four of proximity
        // and two of symbol.
        d104[64] = static_cast<char>(c.Byte);
        std::string d155 = EncodeD155(Sample());
        d155[126] = static_cast<char>(c.Byte);
        TGarminWaypoint a = Preset(), b = Preset();
        DecodeD104(Packet(d104), a);
        DecodeD155(Packet(d155), b);
        EXPECT_EQ(a.Display, c.D104) << c.Byte;
        EXPECT_EQ(b.Display, c.D155) << c.Byte;
    }

    std::string d109 = EncodeD109(Sample());
    // D109 keeps the display in bits 5 and 6 of byte 2, and the other bits must not matter: 0x3F
    // is 0011 1111 and gives 1, 0xFF gives 3 in spite of its top bit.
    for (auto [byte, display] : {std::pair{0x1F, 0}, {0x3F, 1}, {0x40, 2}, {0xFF, 3}}) {
        d109[2] = static_cast<char>(byte);
        TGarminWaypoint w = Preset();
        DecodeD109(Packet(d109), w);
        EXPECT_EQ(w.Display, display) << byte;
    }
}

TEST(WaypointDecode, SymbolsAreUnsigned) {
    std::string data = EncodeD102(Sample());
    // Read as a signed number this would be -1, the very value the preset already has.
    data.replace(62, 2, Le16(0xFFFF));
    TGarminWaypoint w = Preset();
    DecodeD102(Packet(data), w);
    EXPECT_EQ(w.Symbol, 65535);

    data = EncodeD101(Sample());
    data[62] = static_cast<char>(0xFF);
    // The waypoint still holds 65535 from above, so 255 shows that the single byte replaced it.
    DecodeD101(Packet(data), w);
    EXPECT_EQ(w.Symbol, 255);
}

// Every decoder against every length a packet can have, with and without zero bytes:
// only the D100 part may be refused. A read past the data raises, so a decoder that
// reached beyond it fails here as well as under the sanitizer.
TEST(WaypointDecode, AnyLengthOfAnyBytes) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(255, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The second pattern has no zero byte, so a search for the end of a string must stop at the
    // end of the data.
    const std::string patterns[] = {noise, std::string(255, 'x')};
    for (const TFormat& f : Formats) {
        for (const std::string& pattern : patterns) {
            for (std::size_t length = 0; length <= 255; ++length) {
                // Copies exactly this many bytes; built from the pointer alone, the string would
                // end at the first zero.
                const TGarminPacket packet = Packet(std::string(pattern.data(), length));
                TGarminWaypoint w = Preset();
                // 58 bytes complete the D100 part. From there on a missing extension is no error,
                // and the standalone formats must accept even an empty packet.
                const bool refused = f.BasedOnD100 && length < 58;
                if (refused)
                    EXPECT_THROW(f.Decode(packet, w), TQuillonError) << f.Name << " " << length;
                else
                    EXPECT_NO_THROW(f.Decode(packet, w)) << f.Name << " " << length;
            }
        }
    }
}

}  // namespace
