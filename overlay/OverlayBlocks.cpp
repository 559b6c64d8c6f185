#include "overlay/OverlayBlocks.h"

#include <algorithm>

#include "overlay/OverlayNumbers.h"

namespace {

constexpr const char* CRLF = "\r\n";

std::string SectionLine(std::int32_t number) { return "[Symbol " + std::to_string(number) + "]" + CRLF; }

template <class Point>
std::string PolylineText(std::int32_t number, std::int32_t count, const std::vector<Point>& points) {
    // A record whose Count claims more points than it holds must not be read past its end;
    // Punkte then states what is written.
    const std::size_t written = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(points.size()));
    std::string text = SectionLine(number);
    text.reserve(text.size() + 80 + written * 48);
    text += "Typ=3\r\nGroup=1\r\nArt=1\r\nCol=1\r\nZoom=1\r\nSize=102\r\n";
    text += "Punkte=" + std::to_string(written) + CRLF;
    for (std::size_t i = 0; i < written; ++i) {
        const std::string index = std::to_string(i);
        text += "XKoord" + index + "=" + FormatCoordinate(points[i].Longitude) + CRLF;
        text += "YKoord" + index + "=" + FormatCoordinate(points[i].Latitude) + CRLF;
    }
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

std::string PolylineBlock(std::int32_t number, const TGarminRoute& route) {
    return PolylineText(number, route.Count, route.Points);
}

std::string PolylineBlock(std::int32_t number, const TGarminTrack& track) {
    return PolylineText(number, track.Count, track.Points);
}

std::string ClosingSection(std::int32_t symbolCount) {
    return std::string("[Overlay]") + CRLF + "Symbols=" + std::to_string(symbolCount) + CRLF;
}
