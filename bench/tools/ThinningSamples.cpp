// thinning-samples write DIR: writes each sample track of 10,000 points as DIR/NAME.gpx.
// thinning-samples compare DIR: once GPSBabel has thinned each to DIR/NAME.simplified.gpx,
// prints a line per sample, NAME|OURS|THEIRS|COUNT: the largest deviation in metres of our 500
// points and of GPSBabel's COUNT points, both measured by LargestDeviation on the track as read
// back from DIR/NAME.gpx.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "SampleTracks.h"
#include "transfer/LineThinning.h"

namespace {

constexpr std::size_t Points = 10'000;
constexpr std::size_t Kept = 500;

void WriteTrack(const std::string& path, const TSampleTrack& sample) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"thinning-samples\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        << "<trk><name>" << sample.Name << "</name><trkseg>\n";
    char point[80];
    for (const TLinePoint& p : sample.Line) {
        std::snprintf(point, sizeof point, "<trkpt lat=\"%.9f\" lon=\"%.9f\"/>\n", p.Latitude, p.Longitude);
        out << point;
    }
    out << "</trkseg></trk>\n</gpx>\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

double Attribute(std::string_view tag, std::string_view name) {
    const std::string key = std::string(" ").append(name).append("=\"");
    const std::size_t at = tag.find(key);
    double value = 0.0;
    if (at == std::string_view::npos ||
        std::from_chars(tag.data() + at + key.size(), tag.data() + tag.size(), value).ec != std::errc())
        throw std::runtime_error(std::string("a track point without ").append(name));
    return value;
}

TLine ReadTrack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TLine line;
    for (std::size_t at = text.find("<trkpt"); at != std::string::npos; at = text.find("<trkpt", at + 1)) {
        const std::string_view tag = std::string_view(text).substr(at, text.find('>', at) - at);
        line.push_back({Attribute(tag, "lat"), Attribute(tag, "lon")});
    }
    return line;
}

// Both files hold nine decimals; a longitude may come back as its equal on the other side of 180°.
bool SamePosition(const TLinePoint& a, const TLinePoint& b) {
    return std::abs(a.Latitude - b.Latitude) < 5e-10 &&
           std::abs(std::remainder(a.Longitude - b.Longitude, 360.0)) < 5e-10;
}

// The indices in `line` of the points `thinned` kept, found in order by position.
std::vector<std::size_t> Indices(const TLine& line, const TLine& thinned) {
    std::vector<std::size_t> indices;
    std::size_t i = 0;
    for (const TLinePoint& p : thinned) {
        while (i < line.size() && !SamePosition(line[i], p)) ++i;
        if (i == line.size()) throw std::runtime_error("a kept point is not on the track");
        indices.push_back(i++);
    }
    return indices;
}

void Compare(const std::string& dir, const TSampleTrack& sample) {
    const TLine line = ReadTrack(dir + "/" + sample.Name + ".gpx");
    const std::vector<std::size_t> theirs = Indices(line, ReadTrack(dir + "/" + sample.Name + ".simplified.gpx"));
    std::printf("%s|%.2f|%.2f|%zu\n", sample.Name.c_str(), LargestDeviation(line, ThinnedPoints(line, Kept)),
                LargestDeviation(line, theirs), theirs.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "write" && mode != "compare") {
        std::cerr << "usage: thinning-samples write|compare DIR\n";
        return 2;
    }
    try {
        for (const TSampleTrack& sample : SampleTracks(Points)) {
            if (mode == "write")
                WriteTrack(std::string(argv[2]) + "/" + sample.Name + ".gpx", sample);
            else
                Compare(argv[2], sample);
        }
    } catch (const std::exception& error) {
        std::cerr << "thinning-samples: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
