/*
 * Checks the conversions between the units of Garmin records and those used elsewhere: semicircles
 * and degrees, seconds since GarminEpoch and dates counted in days, colour indexes and colours,
 * and UTC and local time. Semicircles and record times are compared exactly, because their
 * rounding and wrapping are part of the result. Zone results are mostly compared within a fraction
 * of a millisecond, under a fixture that sets the time zone for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "garmin/records/Conversions.h"
#include "tests/platform/TimeZone.h"

namespace {

TEST(Conversions, DegreesToSemicirclesRoundsWithTheFixedConstant) {
    struct TCase {
        double Degrees;
        std::int32_t Semicircles;
    };
    // 180 * 11930464.71 is 2147483647.8, which rounds to 2^31 and as a signed 32-bit value reads
    // INT32_MIN, the same as for -180. 360 degrees round to 2^32, whose low 32 bits are 0.
    const TCase cases[] = {
        {1.0, 11930465},    {-1.0, -11930465},   {0.5, 5965232},
        {45.0, 536870912},  {90.0, 1073741824},  {48.137154, 574298617},
        {180.0, INT32_MIN}, {-180.0, INT32_MIN}, {0.0, 0},
        {360.0, 0},  // wraps with the low 32 bits
    };
    for (const TCase& c : cases) EXPECT_EQ(DegreesToSemicircles(c.Degrees), c.Semicircles) << c.Degrees;
}

TEST(Conversions, DegreesToSemicirclesBreaksTiesToEven) {
    // 0.5 semicircle above and below an integer, exactly representable in extended precision.
    EXPECT_EQ(DegreesToSemicircles(2.5 / 11930464.71), 2);
    // 2.5 went down and 3.5 goes up, each to the even neighbour; rounding halves upward would have
    // given 3 above.
    EXPECT_EQ(DegreesToSemicircles(3.5 / 11930464.71), 4);
}

TEST(Conversions, SemicirclesToDegreesKeepsTheConstantsDigits) {
    // The constant is itself rounded, so 2^30 semicircles come out slightly above 90 degrees. A
    // more precise constant would fail these exact comparisons.
    EXPECT_EQ(SemicirclesToDegrees(1073741824), 90.00000000494666);
    EXPECT_EQ(SemicirclesToDegrees(11930465), 1.0000000242693499);
    EXPECT_EQ(SemicirclesToDegrees(INT32_MIN), -180.0000000098933);
    EXPECT_EQ(SemicirclesToDegrees(0), 0.0);
}

TEST(Conversions, GarminTime) {
    // Half a day after day 32873, the epoch: 0.5 * 86400 seconds.
    EXPECT_EQ(DateTimeToGarminTime(32873.5), 43200u);
    EXPECT_EQ(DateTimeToGarminTime(0.0), 1454740096u);  // low 32 bits of -2840227200
    EXPECT_EQ(DateTimeToGarminTime(GarminEpoch), 0u);

    // A count of zero means no time and gives 0.0, not the epoch's date, so the epoch itself does
    // not survive a round trip.
    EXPECT_EQ(GarminTimeToDateTime(0), 0.0);
    EXPECT_EQ(GarminTimeToDateTime(86400), 32874.0);
    EXPECT_EQ(GarminTimeToDateTime(43200), 32873.5);
    EXPECT_EQ(GarminTimeToDateTime(static_cast<std::int32_t>(0xFFFFFFFFu)),
              static_cast<double>(32873.0L - 1.0L / 86400.0L));
    // Negative counts lie before the epoch; taken as unsigned, -1 would land some 136 years after
    // it.
    EXPECT_LT(GarminTimeToDateTime(-1), GarminEpoch);
}

TEST(Conversions, GarminTimeRoundTripsWholeSeconds) {
    // Zero is absent because it decodes as no time.
    for (std::int32_t seconds : {1, 59, 86399, 1000000000, INT32_MAX, -86400})
        EXPECT_EQ(static_cast<std::int32_t>(DateTimeToGarminTime(GarminTimeToDateTime(seconds))), seconds);
}

TEST(Conversions, GarminColorTable) {
    const std::int32_t expected[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                       0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GarminColorToColor(static_cast<std::uint8_t>(i)), expected[i]) << i;
    // Indexes past the sixteen entries give the same colour as index 12.
    EXPECT_EQ(GarminColorToColor(16), 0xFF0000);
    EXPECT_EQ(GarminColorToColor(255), 0xFF0000);
}

// Runs the zone conversions under a chosen TZ and puts the previous one back.
class ZoneTest : public ::testing::Test {
protected:
    void UseZone(const char* zone) { Zone.Use(zone); }

private:
    // GoogleTest builds a new fixture for each test, so each one starts in UTC whatever zone the
    // test before it chose.
    TScopedTimeZone Zone{UtcZone};
};

constexpr double Hour = 1.0 / 24.0;
constexpr double Millisecond = 1.0 / 86400000.0;
constexpr double January15th2000 = 36540.0;  // 2000-01-15
constexpr double July15th2000 = 36722.0;     // 2000-07-15

TEST_F(ZoneTest, UtcToLocalAppliesTheZoneOfTheDate) {
    UseZone(BerlinZone);
    EXPECT_NEAR(UtcToLocal(January15th2000 + 12 * Hour), January15th2000 + 13 * Hour, Millisecond / 10);
    EXPECT_NEAR(UtcToLocal(July15th2000 + 12 * Hour), July15th2000 + 14 * Hour, Millisecond / 10);
    // 23:30 UTC is 00:30 in Berlin, so the date moves on as well.
    EXPECT_NEAR(UtcToLocal(January15th2000 + 23.5 * Hour), January15th2000 + 1 + 0.5 * Hour, Millisecond / 10);
}

TEST_F(ZoneTest, LocalToUtcUsesTheOffsetAtTheGivenTime) {
    UseZone(BerlinZone);
    EXPECT_NEAR(LocalToUtc(January15th2000 + 12 * Hour), January15th2000 + 11 * Hour, Millisecond / 10);
    EXPECT_NEAR(LocalToUtc(July15th2000 + 12 * Hour), July15th2000 + 10 * Hour, Millisecond / 10);
    // No time moves by the zone too: the record without a time lands an hour before.
    EXPECT_NEAR(LocalToUtc(0.0), -Hour, Millisecond / 10);
}

TEST_F(ZoneTest, FollowsTheZoneSetLast) {
    // Switching zones within one test shows that the conversions do not hold on to an earlier
    // zone.
    UseZone(UtcZone);
    EXPECT_EQ(UtcToLocal(January15th2000 + 12 * Hour), January15th2000 + 12 * Hour);
    UseZone(NewYorkZone);
    EXPECT_NEAR(LocalToUtc(January15th2000 + 12 * Hour), January15th2000 + 17 * Hour, Millisecond / 10);
}

TEST_F(ZoneTest, RoundsToTheMillisecond) {
    UseZone(UtcZone);
    // 0.4 ms is rounded away; with 0.2 ms more it is 0.6 and rounds up to a full millisecond. The
    // tolerance of a hundredth is still well above the precision of a double at this date.
    const double t = January15th2000 + 12 * Hour + 0.4 * Millisecond;
    EXPECT_NEAR(UtcToLocal(t), January15th2000 + 12 * Hour, Millisecond / 100);
    EXPECT_NEAR(UtcToLocal(t + 0.2 * Millisecond), January15th2000 + 12 * Hour + Millisecond, Millisecond / 100);
    // As Unix time this is negative, and its half second must neither vanish nor change direction.
    const double before1970 = 21916.0 + 500 * Millisecond;  // 1960-01-01 00:00:00.500
    EXPECT_NEAR(UtcToLocal(before1970), before1970, Millisecond / 100);
}

TEST_F(ZoneTest, ValuesTheSystemCannotConvertComeBackUnchanged) {
    UseZone(BerlinZone);
    // These reach from before year 1 to past year 30000 and on to infinity. NaN is checked apart,
    // since it never equals itself.
    const double beyond[] = {-1.0e6, 1.2e7, 1.0e300, std::numeric_limits<double>::infinity()};
    for (double t : beyond) EXPECT_EQ(UtcToLocal(t), t) << t;
    EXPECT_TRUE(std::isnan(UtcToLocal(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
