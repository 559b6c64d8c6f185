#include "garmin/capabilities/FormatSelection.h"

#include <algorithm>
#include <iterator>

#include "base/QuillonError.h"
#include "garmin/records/WaypointFormats.h"

namespace {

struct TWaypointFormat {
    TGarminProtocol Protocol;
    std::string (*Encode)(const TGarminWaypoint&);
    void (*Decode)(const TGarPacket&, TGarminWaypoint&);
};

using P = TGarminProtocol;

// In test order: of two formats in one set, the earlier one is used.
constexpr TWaypointFormat WaypointFormats[] = {
    {P::D100, EncodeD100, DecodeD100}, {P::D101, EncodeD101, DecodeD101}, {P::D102, EncodeD102, DecodeD102},
    {P::D103, EncodeD103, DecodeD103}, {P::D104, EncodeD104, DecodeD104}, {P::D105, EncodeD105, DecodeD105},
    {P::D106, EncodeD106, DecodeD106}, {P::D107, EncodeD107, DecodeD107}, {P::D108, EncodeD108, DecodeD108},
    {P::D109, EncodeD109, DecodeD109}, {P::D150, EncodeD150, DecodeD150}, {P::D151, EncodeD151, DecodeD151},
    {P::D152, EncodeD152, DecodeD152}, {P::D154, EncodeD154, DecodeD154}, {P::D155, EncodeD155, DecodeD155},
};

const TWaypointFormat& SelectFormat(const TGarminProtocols& protocols) {
    const auto format = std::find_if(std::begin(WaypointFormats), std::end(WaypointFormats),
                                     [&](const TWaypointFormat& f) { return protocols.Contains(f.Protocol); });
    if (format == std::end(WaypointFormats)) throw TQuillonError("Unsupported waypoint format");
    return *format;
}

}  // namespace

std::string EncodeWaypoint(TGarminWaypoint waypoint, const TGarminProtocols& protocols) {
    return SelectFormat(protocols).Encode(waypoint);
}

void DecodeWaypoint(const TGarPacket& packet, TGarminWaypoint& waypoint, const TGarminProtocols& protocols) {
    SelectFormat(protocols).Decode(packet, waypoint);
}
