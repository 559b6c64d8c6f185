/*
 * Builds the pieces of an overlay file as strings and leaves writing and ordering them to the
 * caller. Both polyline overloads share one template, as routes and tracks differ here only in
 * their point type. Each symbol block ends with a blank line; the closing section does not.
 */
#include "overlay/OverlayBlocks.h"

#include <algorithm>
#include <charconv>

#include "overlay/OverlayNumbers.h"

namespace {

constexpr const char* CRLF = "\r\n";

std::string SectionLine(std::int32_t number) { return "[Symbol " + std::to_string(number) + "]" + CRLF; }

// "XKoord<index>=<longitude>" and "YKoord<index>=<latitude>", each with its line end.
char* WritePointLines(char* out, std::size_t index, double latitude, double longitude) {
    const auto line = [&](char axis, double value) {
        *out++ = axis;
        out = std::copy_n("Koord", 5, out);
        out = std::to_chars(out, out + 20, index).ptr;
        *out++ = '=';
        out = WriteCoordinate(out, value);
        *out++ = '\r';
        *out++ = '\n';
    };
    line('X', longitude);
    line('Y', latitude);
    return out;
}
// Per line: the axis with "Koord", up to 20 index digits, "=", the coordinate and CR LF, so 2 * (6
// + 20 + 1 + 320 + 2) = 698 characters.
constexpr std::size_t LongestPointLines = 2 * (6 + 20 + 1 + MaxCoordinateText + 2);

template <class TPoint>
std::string PolylineText(std::int32_t number, const std::vector<TPoint>& points) {
    const std::size_t written = points.size();
    std::string text = SectionLine(number);
    // An estimate, not a limit: point 0 at longitude 8.5 and latitude 50.25 takes 20 + 21
    // characters, and longer lines just make the string grow.
    text.reserve(text.size() + 80 + written * 56);
    text += "Typ=3\r\nGroup=1\r\nArt=1\r\nCol=1\r\nZoom=1\r\nSize=102\r\n";
    text += "Punkte=" + std::to_string(written) + CRLF;
    char lines[LongestPointLines];
    // The returned end pointer bounds the append, so the reused buffer needs no terminating zero.
    for (std::size_t i = 0; i < written; ++i)
        text.append(lines, WritePointLines(lines, i, points[i].Latitude, points[i].Longitude));
    text += CRLF;
    return text;
}

}  // namespace

std::string PointSymbolBlock(std::int32_t number, const TGarminWaypoint& waypoint) {
    return SectionLine(number) +
           "Typ=6\r\nGroup=1\r\nWidth=20\r\nHeight=20\r\nDir=100\r\nCol=1\r\nZoom=1\r\nSize=102\r\nArea=2\r\n" +
           "XKoord=" + FormatCoordinate(waypoint.Longitude) + CRLF + "YKoord=" + FormatCoordinate(waypoint.Latitude) +
           CRLF + CRLF;
}

std::string PolylineBlock(std::int32_t number, const TGarminRoute& route) { return PolylineText(number, route.Points); }

std::string PolylineBlock(std::int32_t number, const TGarminTrack& track) { return PolylineText(number, track.Points); }

std::string ClosingSection(std::int32_t symbolCount) {
    return std::string("[Overlay]") + CRLF + "Symbols=" + std::to_string(symbolCount) + CRLF;
}
