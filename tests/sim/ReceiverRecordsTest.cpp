// Track records the receiver writes, read back by the project's own decoder.
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "garmin/records/TrackPointFormats.h"
#include "sim/DateTimeText.h"
#include "sim/ReceiverRecords.h"

namespace {

using P = TGarminProtocol;

// Runs one point through EncodeTrackPoint and DecodeTrackPoint, with and without the segment mark,
// for two record formats. D300 has no altitude, so the decoder must supply MissingAltitude there
// even though the point has one.
TEST(ReceiverRecords, TrackPointsRoundTripThroughTheDecoder) {
    setenv("TZ", "UTC", 1);
    tzset();
    TGarminTrackPoint point;
    point.Latitude = 47.421066;
    point.Longitude = -10.985365;
    point.Time = ParseIsoDateTime("2024-05-01T06:05:00Z");
    point.Altitude = 2962.5f;
    // A D300 record is 8 bytes of position, 4 of time and 1 for the segment mark, 13 in total.
    // D301 adds two 4-byte floats, which makes 21.
    const struct {
        TGarminProtocols Set;
        std::size_t Size;
        float Altitude;
    } cases[] = {{{P::A300, P::D300}, 13, MissingAltitude}, {{P::A301, P::D301}, 21, 2962.5f}};
    for (const auto& c : cases) {
        for (bool segment : {false, true}) {
            const std::string data = EncodeTrackPoint(point, segment, c.Set);
            ASSERT_EQ(data.size(), c.Size);
            TGarminTrackPoint got;
            DecodeTrackPoint({Pid::TrkData, data}, got, c.Set);
            EXPECT_NEAR(got.Latitude, point.Latitude, 1e-6);
            EXPECT_NEAR(got.Longitude, point.Longitude, 1e-6);
            // Compared as text, which rounds to whole seconds and so ignores the tiny error of a
            // time kept as a fraction of a day.
            EXPECT_EQ(FormatIsoDateTime(got.Time), "2024-05-01T06:05:00Z");
            EXPECT_EQ(got.Altitude, c.Altitude);
            EXPECT_EQ(got.NewSegment, segment);
        }
    }
}

TEST(ReceiverRecords, MissingValuesUseTheFormatsMarks) {
    TGarminTrackPoint point;  // no time
    point.Altitude = MissingAltitude;
    const std::string d301 = EncodeTrackPoint(point, false, {P::D301});
    EXPECT_EQ(d301.substr(8, 4), std::string(4, '\0'));              // Garmin time 0: none
    // The bytes are in little-endian order, lowest first.
    EXPECT_EQ(d301.substr(12, 4), std::string("\x51\x59\x04\x69"));  // altitude 1.0e25
    EXPECT_EQ(d301.substr(16, 4), std::string("\x51\x59\x04\x69"));  // depth 1.0e25
}

TEST(ReceiverRecords, TrackHeaderNameIsCutToFitAPacket) {
    TSimTrack track;
    track.Name = std::string(400, 'N');
    const std::string data = EncodeTrackHeader(track, 0, {P::A301, P::D310});
    // Two bytes before the name, 252 of the 400 letters and the terminating zero fill the 255
    // bytes exactly. The name is shortened, never its terminator.
    EXPECT_EQ(data.size(), 255u);
    EXPECT_EQ(data.substr(0, 2), std::string("\x01\xFF"));
    EXPECT_EQ(data.back(), '\0');
}

}  // namespace
