/*
 * Converts route headers between a TGarminRoute and packet bytes, and supplies the other fixed
 * facts of a route transfer: its record count, its link record and the capital letters of its
 * name. Encoding and decoding both ask RouteHeaderLayout, so one protocol set gives the same
 * layout in both directions.
 */
#include "garmin/RouteRecords.h"

#include <algorithm>

#include "garmin/link/Framing.h"
#include "garmin/records/RecordBytes.h"

namespace {

constexpr std::size_t D201NameWidth = 20;

using P = TGarminProtocol;

}  // namespace

TRouteHeaderLayout RouteHeaderLayout(const TGarminProtocols& routeProtocols) {
    if (routeProtocols.Contains(P::D200)) return TRouteHeaderLayout::D200;
    if (routeProtocols.Contains(P::D201)) return TRouteHeaderLayout::D201;
    if (routeProtocols.Contains(P::D202)) return TRouteHeaderLayout::D202;
    return TRouteHeaderLayout::None;
}

bool RouteHeaderHasNumber(const TGarminProtocols& routeProtocols) {
    const TRouteHeaderLayout layout = RouteHeaderLayout(routeProtocols);
    return layout == TRouteHeaderLayout::D200 || layout == TRouteHeaderLayout::D201;
}

std::string EncodeRouteHeader(std::uint8_t number, const std::string& name, const TGarminProtocols& routeProtocols) {
    std::string data;
    switch (RouteHeaderLayout(routeProtocols)) {
        case TRouteHeaderLayout::D200: AppendU8(data, number); break;
        case TRouteHeaderLayout::D201:
            AppendU8(data, number);
            AppendFixedText(data, name, D201NameWidth);
            break;
        case TRouteHeaderLayout::D202:
        case TRouteHeaderLayout::None:
            // One byte of the packet is kept back for the terminating zero.
            AppendZeroTerminated(data, std::string_view(name).substr(0, MaxPacketData - 1));
            break;
    }
    return data;
}

void DecodeRouteHeader(const std::string& data, const TGarminProtocols& routeProtocols, TGarminRoute& route) {
    const TRecordReader reader(data);
    // Empty data reads as number 0.
    const std::uint8_t number = reader.Holds(1) ? reader.U8(0) : 0;
    switch (RouteHeaderLayout(routeProtocols)) {
        case TRouteHeaderLayout::D200:
            route.Name.clear();
            route.Number = number;
            break;
        case TRouteHeaderLayout::D201:
            route.Number = number;
            // The name follows the number byte and may be shorter than its field: 6 bytes of data
            // leave min(20, 5) = 5 for it. Without the Holds check, Size() - 1 would wrap around
            // on empty data.
            route.Name = reader.Holds(1) ? reader.Trimmed(1, std::min(D201NameWidth, reader.Size() - 1)) : "";
            break;
        case TRouteHeaderLayout::D202:
            route.Name = reader.Trimmed(0, reader.ZeroTerminated(0).size());
            route.Number = 0;
            break;
        case TRouteHeaderLayout::None: break;
    }
}

// Three points give 4 under A200 and 6 under A201 (header, 3 points, 2 links). A200 wins when the
// set holds both, as it does where SendRouteRecords decides on links; the two must agree.
std::int32_t RouteRecordsCount(std::int32_t pointCount, const TGarminProtocols& routeProtocols) {
    if (routeProtocols.Contains(P::A200)) return pointCount + 1;
    if (routeProtocols.Contains(P::A201)) return pointCount * 2;
    return 1;
}

const std::string& RouteLinkRecord() {
    static const std::string record = [] {
        std::string r;
        AppendU16(r, 0);
        AppendRepeated(r, 0x00, 6);
        AppendRepeated(r, 0xFF, 12);
        AppendU8(r, 0);
        return r;
    }();
    return record;
}

std::string UpperCaseLatinLetters(std::string text) {
    // Bytes above 127, such as accented Windows-1252 letters, stay as they are.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
