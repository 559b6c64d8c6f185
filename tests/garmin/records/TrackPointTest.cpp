/*
 * Checks DecodeTrackPoint, which fills a point from a packet in the format that the protocol set
 * selects: D300 if the set has it, else D301, else none, which only clears the point. The fixture
 * builds packets field by field. Decoding often starts from a point with all fields set, so that a
 * value left standing would show. Record times are read as local time, so the fixture keeps the
 * zone at UTC except where a test is about the zone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/QuillonError.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/TrackPointFormats.h"
#include "tests/garmin/records/RecordTestBytes.h"
#include "tests/platform/TimeZone.h"

namespace {

using namespace RecordTest;
using P = TGarminProtocol;

const TGarminProtocols D300{P::A300, P::D300};
const TGarminProtocols D301{P::A301, P::D301};
const TGarminProtocols Both{P::D300, P::D301};

// Track times pass through the local zone; the tests run in UTC unless they say otherwise.
class TrackPoint : public ::testing::Test {
protected:
    void UseZone(const char* zone) { Zone.Use(zone); }

    // A point whose fields all differ from a cleared one.
    static TGarminTrackPoint Dirty() { return {1.0, 2.0, 3.0, 4.0f, true}; }

    static TGarminPacket Packet(std::string data) { return TGarminPacket{34, std::move(data)}; }

    // 13 bytes: latitude, longitude, time and the segment flag. 0x40000000 is about 90 degrees,
    // 0xC0000000 the same below zero, and 86400 one day after the epoch, date 32874.
    static std::string D300Data(int flag) { return Le32(0x40000000) + Le32(0xC0000000) + Le32(86400) + Bytes({flag}); }
    // Two floats come before the flag here, so the altitude starts at byte 12, the flag moves to
    // byte 20 and the whole takes 21 bytes.
    static std::string D301Data(float altitude, int flag) {
        return Le32(0x40000000) + Le32(0xC0000000) + Le32(86400) + Float(altitude) + Float(3.0f) + Bytes({flag});
    }

private:
    TScopedTimeZone Zone{UtcZone};
};

TEST_F(TrackPoint, D300) {
    TGarminTrackPoint p = Dirty();
    DecodeTrackPoint(Packet(D300Data(2)), p, D300);
    EXPECT_EQ(p.Latitude, 90.00000000494666);
    EXPECT_EQ(p.Longitude, -90.00000000494666);
    EXPECT_EQ(p.Time, 32874.0);
    // D300 carries no altitude, so the point is marked as lacking one instead of keeping the 4.0
    // it came with.
    EXPECT_EQ(p.Altitude, MissingAltitude);
    EXPECT_TRUE(p.NewSegment);

    // Bytes past the format's end are ignored. The point is reused with NewSegment still true, so
    // a flag of 0 has to clear it.
    DecodeTrackPoint(Packet(D300Data(0) + "extra"), p, D300);
    EXPECT_FALSE(p.NewSegment);
}

TEST_F(TrackPoint, D301Altitudes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct TCase {
        float Wire, Altitude;
    };
    // Altitudes from 1.0e24f upwards and NaN count as missing; NaN compares false with everything,
    // so a plain check for large values would let it through.
    for (const TCase& c : {TCase{1.0e25f, MissingAltitude}, TCase{1.0e24f, MissingAltitude},
                           TCase{nan, MissingAltitude}, TCase{250.5f, 250.5f}}) {
        TGarminTrackPoint p = Dirty();
        DecodeTrackPoint(Packet(D301Data(c.Wire, 1)), p, D301);
        EXPECT_EQ(p.Altitude, c.Altitude) << c.Wire;
        EXPECT_EQ(p.Latitude, 90.00000000494666);
        EXPECT_EQ(p.Time, 32874.0);
        EXPECT_TRUE(p.NewSegment);
    }
}

TEST_F(TrackPoint, D300WinsOverD301) {
    TGarminTrackPoint p;
    // The packet has an altitude of 0.1 and a flag of 0, so reading it as D301 would fail both
    // checks.
    DecodeTrackPoint(Packet(D301Data(0.1f, 0)), p, Both);
    EXPECT_EQ(p.Altitude, MissingAltitude);
    EXPECT_TRUE(p.NewSegment);  // byte 12 is the low byte of the D301 altitude, 0xCD
}

TEST_F(TrackPoint, NeitherFormatGivesAClearedPoint) {
    TGarminTrackPoint p = Dirty();
    DecodeTrackPoint(Packet(D301Data(250.5f, 1)), p, TGarminProtocols{P::A300, P::D310});
    EXPECT_EQ(p.Latitude, 0.0);
    EXPECT_EQ(p.Longitude, 0.0);
    EXPECT_EQ(p.Time, 0.0);
    // Cleared means zero, not MissingAltitude: that mark is set only when a format was decoded.
    EXPECT_EQ(p.Altitude, 0.0f);
    EXPECT_FALSE(p.NewSegment);
}

TEST_F(TrackPoint, ShortDataRaisesAndLeavesThePointCleared) {
    struct TCase {
        TGarminProtocols Set;
        std::size_t Length;
    };
    // 12 and 20 bytes are each one short of what is needed. 13 bytes would do for D300 but not for
    // D301.
    for (const TCase& c : {TCase{D300, 12}, TCase{D300, 0}, TCase{D301, 20}, TCase{D301, 13}}) {
        TGarminTrackPoint p = Dirty();
        try {
            DecodeTrackPoint(Packet(D301Data(1.0f, 1).substr(0, c.Length)), p, c.Set);
            ADD_FAILURE() << c.Length;
        } catch (const TQuillonError& e) {
            EXPECT_STREQ(e.what(), "Short Packet");
        }
        // The point is cleared before the error is raised, so a caller that catches it finds none
        // of the earlier values.
        EXPECT_EQ(p.Latitude, 0.0);
        EXPECT_EQ(p.Altitude, 0.0f);
    }
}

TEST_F(TrackPoint, TimesAreTakenAsLocalTime) {
    UseZone(BerlinZone);
    TGarminTrackPoint p;
    DecodeTrackPoint(Packet(Le32(0) + Le32(0) + Le32(0) + Bytes({0})), p, D300);
    EXPECT_NEAR(p.Time, -1.0 / 24, 1.0e-9);  // no time, moved by the zone offset
    // 86400 seconds would be 32874.0 in UTC; Berlin's winter time takes an hour off.
    DecodeTrackPoint(Packet(D300Data(0)), p, D300);
    EXPECT_NEAR(p.Time, 32874.0 - 1.0 / 24, 1.0e-9);
}

TEST_F(TrackPoint, AnyLength) {
    const std::string data(255, '\x7F');
    for (const TGarminProtocols& set : {D300, D301, Both, TGarminProtocols{}}) {
        // Follows the decoder's own order of choice: a set with both formats needs only D300's 13
        // bytes, and an empty set accepts even an empty packet.
        const std::size_t needed = set.Contains(P::D300) ? 13 : set.Contains(P::D301) ? 21 : 0;
        for (std::size_t length = 0; length <= 255; ++length) {
            TGarminTrackPoint p;
            const TGarminPacket packet = Packet(data.substr(0, length));
            if (length < needed)
                EXPECT_THROW(DecodeTrackPoint(packet, p, set), TQuillonError);
            else
                EXPECT_NO_THROW(DecodeTrackPoint(packet, p, set));
        }
    }
}

}  // namespace
