#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "transfer/LineThinning.h"

namespace {

constexpr double EarthRadius = 6'371'008.8;
constexpr double Radians = std::numbers::pi / 180.0;

// The test's own geometry, in straight lines through space rather than on the sphere.
struct TSpace {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

TSpace operator+(TSpace a, TSpace b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TSpace operator-(TSpace a, TSpace b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TSpace operator*(double f, TSpace a) { return {f * a.X, f * a.Y, f * a.Z}; }
double Dot(TSpace a, TSpace b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
TSpace Unit(TSpace a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }
TSpace Cross(TSpace a, TSpace b) { return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X}; }

TSpace InSpace(TLinePoint p) {
    const double lat = p.Latitude * Radians, lon = p.Longitude * Radians;
    return EarthRadius * TSpace{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

TLinePoint OnEarth(TSpace s) {
    return {std::atan2(s.Z, std::hypot(s.X, s.Y)) / Radians, std::atan2(s.Y, s.X) / Radians};
}

// The point halfway along the great circle from a to b, moved `metres` off it to the left.
TLinePoint BesideMiddle(TLinePoint a, TLinePoint b, double metres) {
    const TSpace middle = Unit(InSpace(a) + InSpace(b));
    const TSpace left = Unit(Cross(InSpace(a), InSpace(b)));
    const double angle = metres / EarthRadius;
    return OnEarth(std::cos(angle) * middle + std::sin(angle) * left);
}

// The distance of p from the straight chord between a and b: off the great-circle segment by at
// most its sagitta, a few millimetres for the short segments measured here.
double ChordDistance(TSpace p, TSpace a, TSpace b) {
    const TSpace ab = b - a;
    const double along = Dot(ab, ab) > 0.0 ? std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0) : 0.0;
    const TSpace off = p - (a + along * ab);
    return std::sqrt(Dot(off, off));
}

// Of the points between consecutive kept points, the largest distance from their chord.
double LargestChordDistance(const TLine& line, const std::vector<std::size_t>& kept) {
    double largest = 0.0;
    for (std::size_t k = 1; k < kept.size(); ++k)
        for (std::size_t i = kept[k - 1] + 1; i < kept[k]; ++i)
            largest =
                std::max(largest, ChordDistance(InSpace(line[i]), InSpace(line[kept[k - 1]]), InSpace(line[kept[k]])));
    return largest;
}

// A walk of 5 m steps that turns a little at random, each point off by up to 2 m as a receiver
// records it; a generator of its own, so that the track is the same with every library.
TLine Walk(std::size_t points) {
    std::uint64_t state = 2024;
    const auto random = [&state] {  // in [-1, 1)
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 4503599627370496.0 - 1.0;
    };
    const double metresPerDegree = EarthRadius * Radians;
    TLine line;
    double north = 0.0, east = 0.0, heading = 0.0;
    for (std::size_t i = 0; i < points; ++i) {
        heading += 0.15 * random();
        north += 5.0 * std::cos(heading);
        east += 5.0 * std::sin(heading);
        const double latitude = 47.0 + (north + 2.0 * random()) / metresPerDegree;
        line.push_back({latitude, 11.0 + (east + 2.0 * random()) / (metresPerDegree * std::cos(latitude * Radians))});
    }
    return line;
}

bool Ascending(const std::vector<std::size_t>& kept) { return std::is_sorted(kept.begin(), kept.end()); }

TEST(LineThinning, SmallAndUnusualLines) {
    struct TCase {
        std::string Name;
        TLine Line;
        std::size_t MaxPoints;
        std::vector<bool> Keep;
        std::vector<std::size_t> Kept;
        double Deviation;  // metres, from spherical trigonometry
    };
    const TLine mandatory{{0, 0}, {0, 1}, {0.5, 2}, {0, 3}, {0, 4}, {0, 5}};
    const std::vector<bool> second{false, true, false, false, false, false};
    const std::vector<bool> secondAndFourth{false, true, false, true, false, false};
    const TCase cases[] = {
        {"no points", {}, 2, {}, {}, 0.0},
        {"one point", {{47, 11}}, 2, {}, {0}, 0.0},
        {"two points", {{47, 11}, {48, 12}}, 2, {}, {0, 1}, 0.0},
        {"no more points than allowed", {{0, 0}, {1, 1}, {0, 2}}, 3, {}, {0, 1, 2}, 0.0},
        {"duplicate points", {{0, 0}, {0, 0}, {0.1, 0.1}, {0.2, 0}, {0.2, 0}}, 3, {}, {0, 2, 4}, 0.0},
        // The pole lies on the chord whatever its longitude; the point beside it is 0.1° off.
        {"over the pole", {{89, 0}, {90, 45}, {89.9, 90}, {89, 180}}, 2, {}, {0, 3}, 11119.508},
        {"from the pole back to it", {{90, 0}, {89, 0}, {89.5, 90}, {90, 90}}, 3, {}, {0, 1, 3}, 55597.540},
        {"across 180°", {{0, 179.9}, {0.1, 180}, {0, -179.9}}, 2, {}, {0, 2}, 11119.508},
        // A point beyond either end of the chord is as far off as from that end.
        {"out and back", {{0, 0}, {0, 2}, {0, 1}}, 2, {}, {0, 2}, 111195.080},
        {"back, then out", {{0, 1}, {0, 0}, {0, 2}}, 2, {}, {0, 2}, 111195.080},
        // No one great circle joins opposite points: the nearer end is the line.
        {"to the opposite point", {{0, 0}, {10, 90}, {0, 180}}, 2, {}, {0, 2}, 10007557.221},
        {"closed loop", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 3, {}, {0, 2, 4}, 78630.787},
        {"mandatory points, then the farthest", mandatory, 4, second, {0, 1, 2, 5}, 36570.653},
        {"only the mandatory points fit", mandatory, 3, second, {0, 1, 5}, 55597.540},
        {"more mandatory points than allowed", mandatory, 2, secondAndFourth, {0, 1, 3, 5}, 55597.540},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::size_t> kept = ThinnedPoints(c.Line, c.MaxPoints, c.Keep);
        EXPECT_EQ(kept, c.Kept);
        EXPECT_NEAR(LargestDeviation(c.Line, kept), c.Deviation, 0.01);
    }
}

TEST(LineThinning, PointsOutsideTheKeptEndsAreAsFarAsThoseEnds) {
    const TLine line{{0, 0}, {0, 1}, {0, 2}, {0, 4}};
    EXPECT_NEAR(LargestDeviation(line, {1, 3}), 111195.080, 0.01);
    EXPECT_NEAR(LargestDeviation(line, {0, 2}), 222390.160, 0.01);
}

// 250 corners of a zig-zag 1.1 km high, and after every fifth of them a point up to 3.93 m
// beside its leg: thinning to 250 points takes the corners, no more than 3.93 m off.
TEST(LineThinning, RouteOf300PointsTo250KeepsTheCorners) {
    TLine route;
    std::vector<std::size_t> corners, beside;
    for (int i = 0; i < 250; ++i) {
        corners.push_back(route.size());
        route.push_back({47.0 + 0.01 * (i % 2), 11.0 + 0.002 * i});
        if (i % 5 == 0) {
            const double metres = 0.5 + 0.07 * static_cast<double>(beside.size());
            beside.push_back(route.size());
            route.push_back(BesideMiddle({47.0 + 0.01 * (i % 2), 11.0 + 0.002 * i},
                                         {47.0 + 0.01 * ((i + 1) % 2), 11.0 + 0.002 * (i + 1)},
                                         beside.size() % 2 ? metres : -metres));
        }
    }
    ASSERT_EQ(route.size(), 300u);

    const std::vector<std::size_t> kept = ThinnedPoints(route, 250);
    EXPECT_EQ(kept, corners);
    const double deviation = LargestDeviation(route, kept);
    EXPECT_NEAR(deviation, 3.93, 0.001);
    EXPECT_NEAR(LargestChordDistance(route, kept), deviation, 0.001);

    // Named points stay beside the corners when there is room, and instead of some when not.
    std::vector<bool> named(route.size());
    for (std::size_t i = 0; i < 10; ++i) named[beside[i]] = true;
    std::vector<std::size_t> cornersAndNamed = corners;
    cornersAndNamed.insert(cornersAndNamed.end(), beside.begin(), beside.begin() + 10);
    std::sort(cornersAndNamed.begin(), cornersAndNamed.end());
    EXPECT_EQ(ThinnedPoints(route, 260, named), cornersAndNamed);
    const std::vector<std::size_t> crowded = ThinnedPoints(route, 250, named);
    EXPECT_EQ(crowded.size(), 250u);
    EXPECT_TRUE(Ascending(crowded));
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(std::binary_search(crowded.begin(), crowded.end(), beside[i]));
}

TEST(LineThinning, TrackOf5000PointsTo500) {
    const TLine track = Walk(5000);
    const std::vector<std::size_t> kept = ThinnedPoints(track, 500);
    ASSERT_EQ(kept.size(), 500u);
    EXPECT_TRUE(Ascending(kept));
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 4999u);
    // 3.59 m when this was written; the points themselves are off by up to 2 m in each direction.
    const double deviation = LargestChordDistance(track, kept);
    EXPECT_LT(deviation, 4.0);
    EXPECT_NEAR(LargestDeviation(track, kept), deviation, 0.01);
}

TEST(LineThinning, MillionPoints) {
    const TLine track = Walk(1'000'000);
    const std::vector<std::size_t> kept = ThinnedPoints(track, 1000);
    ASSERT_EQ(kept.size(), 1000u);
    EXPECT_TRUE(std::adjacent_find(kept.begin(), kept.end(), std::greater_equal<>()) == kept.end());
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), track.size() - 1);
    EXPECT_EQ(ThinnedPoints(track, track.size()).size(), track.size());
}

}  // namespace
