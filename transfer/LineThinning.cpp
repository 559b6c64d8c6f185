#include "transfer/LineThinning.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <queue>
#include <utility>

namespace {

constexpr double EarthRadius = 6'371'008.8;
constexpr double Radians = std::numbers::pi / 180.0;
// Two ends closer than this (about 6 µm on the earth), or as close to opposite, span no great
// circle that rounding leaves intact; their segment is measured as its nearer end.
constexpr double LeastSpan = 1e-12;

struct TVector {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

double Dot(const TVector& a, const TVector& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

TVector Cross(const TVector& a, const TVector& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double SquaredDistance(const TVector& a, const TVector& b) {
    const TVector d{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
    return Dot(d, d);
}

std::vector<TVector> UnitVectors(const TLine& line) {
    std::vector<TVector> points;
    points.reserve(line.size());
    for (const TLinePoint& p : line) {
        const double latitude = p.Latitude * Radians;
        const double longitude = p.Longitude * Radians;
        points.push_back(
            {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)});
    }
    return points;
}

// A great-circle segment between unit vectors. Distances from it are compared as squared chords
// on the unit sphere: they grow with the angle all the way to the antipode and cost no inverse
// trigonometry per point.
class TSegment {
public:
    TSegment(const TVector& a, const TVector& b) : A(a), B(b) {
        const TVector normal = Cross(a, b);
        const double span = std::sqrt(Dot(normal, normal));
        Spans = span >= LeastSpan;
        if (!Spans) return;
        Normal = {normal.X / span, normal.Y / span, normal.Z / span};
        AfterA = Cross(Normal, a);
        BeforeB = Cross(b, Normal);
    }

    double SquaredChord(const TVector& p) const {
        if (Spans && Dot(p, AfterA) >= 0.0 && Dot(p, BeforeB) >= 0.0) {
            // 2 (1 - cos d) as 2 sin²d / (1 + cos d): the difference loses the digits of a short distance.
            const double sine = Dot(p, Normal);
            return 2.0 * sine * sine / (1.0 + std::sqrt(std::max(0.0, 1.0 - sine * sine)));
        }
        return std::min(SquaredDistance(p, A), SquaredDistance(p, B));
    }

private:
    TVector A, B;
    bool Spans = false;
    TVector Normal;
    // Whose dot product with a point is not negative when the point projects past A, before B.
    TVector AfterA, BeforeB;
};

double Metres(double squaredChord) {
    return 2.0 * std::asin(std::min(1.0, std::sqrt(squaredChord) / 2.0)) * EarthRadius;
}

// An unsplit run between two kept points and its point farthest from their segment.
struct TRange {
    std::size_t First = 0;
    std::size_t Last = 0;
    std::size_t Farthest = 0;
    double SquaredChord = 0.0;
};

// The farthest point of points[from, to) and its squared chord; `from` with 0 when none is off
// the segment (a point that is not a number never counts as off it).
std::pair<std::size_t, double> Farthest(const std::vector<TVector>& points, const TSegment& segment, std::size_t from,
                                        std::size_t to) {
    std::pair<std::size_t, double> farthest{from, 0.0};
    for (std::size_t i = from; i < to; ++i) {
        const double chord = segment.SquaredChord(points[i]);
        if (chord > farthest.second) farthest = {i, chord};
    }
    return farthest;
}

TRange RangeOf(const std::vector<TVector>& points, std::size_t first, std::size_t last) {
    const auto [farthest, chord] = Farthest(points, TSegment(points[first], points[last]), first + 1, last);
    return {first, last, farthest, chord};
}

// The farther point splits first; between equals the earlier range, so that ties do not depend
// on the heap's order.
struct TSplitsLater {
    bool operator()(const TRange& a, const TRange& b) const {
        return a.SquaredChord < b.SquaredChord || (a.SquaredChord == b.SquaredChord && a.First > b.First);
    }
};

std::vector<std::size_t> MandatoryPoints(std::size_t size, const std::vector<bool>& keep) {
    std::vector<std::size_t> mandatory{0};
    for (std::size_t i = 1; i + 1 < size; ++i)
        if (i < keep.size() && keep[i]) mandatory.push_back(i);
    mandatory.push_back(size - 1);
    return mandatory;
}

}  // namespace

std::vector<std::size_t> ThinnedPoints(const TLine& line, std::size_t maxPoints, const std::vector<bool>& keep) {
    if (line.size() <= maxPoints) {
        std::vector<std::size_t> all(line.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        return all;
    }
    std::vector<std::size_t> kept = MandatoryPoints(line.size(), keep);
    if (kept.size() >= maxPoints) return kept;

    const std::vector<TVector> points = UnitVectors(line);
    std::priority_queue<TRange, std::vector<TRange>, TSplitsLater> ranges;
    const auto split = [&](std::size_t first, std::size_t last) {
        if (last - first >= 2) ranges.push(RangeOf(points, first, last));
    };
    for (std::size_t i = 1; i < kept.size(); ++i) split(kept[i - 1], kept[i]);
    // More points than maxPoints leave a range with a point inside until maxPoints are kept.
    while (kept.size() < maxPoints) {
        const TRange range = ranges.top();
        ranges.pop();
        kept.push_back(range.Farthest);
        split(range.First, range.Farthest);
        split(range.Farthest, range.Last);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

double LargestDeviation(const TLine& line, const std::vector<std::size_t>& kept) {
    if (kept.empty()) return 0.0;
    const std::vector<TVector> points = UnitVectors(line);
    const TVector& first = points[kept.front()];
    const TVector& last = points[kept.back()];
    double largest = std::max(Farthest(points, TSegment(first, first), 0, kept.front()).second,
                              Farthest(points, TSegment(last, last), kept.back() + 1, points.size()).second);
    for (std::size_t i = 1; i < kept.size(); ++i)
        largest = std::max(largest, RangeOf(points, kept[i - 1], kept[i]).SquaredChord);
    return Metres(largest);
}
