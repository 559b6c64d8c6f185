#include "SampleTracks.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double MetresPerDegree = 6'371'008.8 * std::numbers::pi / 180.0;

// Uniform in [-1, 1); a generator of its own, as the standard distributions differ by library.
class TNoise {
public:
    double operator()() {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(State >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    std::uint64_t State = 1;
};

// A point `north` and `east` metres from an origin, each moved by up to `noise` metres as a
// receiver records it.
struct TPlane {
    double Latitude;
    double Longitude;
    double Noise;
    TNoise Random;

    TLinePoint operator()(double north, double east) {
        const double latitude = Latitude + (north + Noise * Random()) / MetresPerDegree;
        const double scale = MetresPerDegree * std::cos(latitude * std::numbers::pi / 180.0);
        const double longitude = Longitude + (east + Noise * Random()) / scale;
        return {latitude, longitude >= 180.0 ? longitude - 360.0 : longitude};
    }
};

// 5 m steps on a heading that turns a little at random.
TLine Hiking(std::size_t points) {
    TPlane plane{47.3, 11.2, 2.0, {}};
    TNoise turn;
    TLine line;
    double north = 0.0, east = 0.0, heading = 0.0;
    for (std::size_t i = 0; i < points; ++i) {
        heading += 0.15 * turn();
        north += 5.0 * std::cos(heading);
        east += 5.0 * std::sin(heading);
        line.push_back(plane(north, east));
    }
    return line;
}

// Legs of 100 points, 200 m across a slope and 15 m up it, one way and back.
TLine Switchbacks(std::size_t points) {
    TPlane plane{46.5, 8.0, 1.0, {}};
    TLine line;
    for (std::size_t i = 0; i < points; ++i) {
        const double leg = static_cast<double>(i / 100);
        const double along = static_cast<double>(i % 100) / 100.0;
        const double across = (i / 100) % 2 ? 200.0 * (1.0 - along) : 200.0 * along;
        line.push_back(plane(15.0 * (leg + along), across));
    }
    return line;
}

// 15 turns out from 50 m to 1.5 km.
TLine Spiral(std::size_t points) {
    TPlane plane{51.5, -0.1, 1.0, {}};
    TLine line;
    for (std::size_t i = 0; i < points; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(points);
        const double angle = 15.0 * 2.0 * std::numbers::pi * f;
        const double radius = 50.0 + 1450.0 * f;
        line.push_back(plane(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return line;
}

// 20 m steps east at 60° south from 179.5° east, meandering in two waves.
TLine AcrossTheDateLine(std::size_t points) {
    TPlane plane{-60.0, 179.5, 5.0, {}};
    TLine line;
    for (std::size_t i = 0; i < points; ++i) {
        const double east = 20.0 * static_cast<double>(i);
        line.push_back(plane(2000.0 * std::sin(east / 15000.0) + 300.0 * std::sin(east / 2100.0), east));
    }
    return line;
}

}  // namespace

std::vector<TSampleTrack> SampleTracks(std::size_t points) {
    return {{"hiking", Hiking(points)},
            {"switchbacks", Switchbacks(points)},
            {"spiral", Spiral(points)},
            {"across-180", AcrossTheDateLine(points)}};
}
