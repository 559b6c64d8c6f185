#include "garmin/capabilities/FormatSelection.h"

#include <algorithm>
#include <iterator>

#include "base/QuillonError.h"
#include "garmin/records/WaypointFormats.h"

namespace {

struct TWaypointFormat {
    TGarminProtocol Protocol;
    std::string (*Encode)(const TGarminWaypoint&);
    void (*Decode)(const TGarminPacket&, TGarminWaypoint&);
    bool CarriesTime;  // the D100 base holds a time; the others leave the preset
};

using P = TGarminProtocol;

// In test order: of two formats in one set, the earlier one is used.
constexpr TWaypointFormat WaypointFormats[] = {
    {P::D100, EncodeD100, DecodeD100, true},  {P::D101, EncodeD101, DecodeD101, true},
    {P::D102, EncodeD102, DecodeD102, true},  {P::D103, EncodeD103, DecodeD103, true},
    {P::D104, EncodeD104, DecodeD104, true},  {P::D105, EncodeD105, DecodeD105, false},
    {P::D106, EncodeD106, DecodeD106, false}, {P::D107, EncodeD107, DecodeD107, true},
    {P::D108, EncodeD108, DecodeD108, false}, {P::D109, EncodeD109, DecodeD109, false},
    {P::D150, EncodeD150, DecodeD150, false}, {P::D151, EncodeD151, DecodeD151, true},
    {P::D152, EncodeD152, DecodeD152, true},  {P::D154, EncodeD154, DecodeD154, true},
    {P::D155, EncodeD155, DecodeD155, true},
};

const TWaypointFormat* FindFormat(const TGarminProtocols& protocols) {
    const auto format = std::find_if(std::begin(WaypointFormats), std::end(WaypointFormats),
                                     [&](const TWaypointFormat& f) { return protocols.Contains(f.Protocol); });
    return format == std::end(WaypointFormats) ? nullptr : format;
}

const TWaypointFormat& SelectFormat(const TGarminProtocols& protocols) {
    const TWaypointFormat* format = FindFormat(protocols);
    if (!format) throw TQuillonError("Unsupported waypoint format");
    return *format;
}

}  // namespace

std::string EncodeWaypoint(TGarminWaypoint waypoint, const TGarminProtocols& protocols) {
    return SelectFormat(protocols).Encode(waypoint);
}

void DecodeWaypoint(const TGarminPacket& packet, TGarminWaypoint& waypoint, const TGarminProtocols& protocols) {
    SelectFormat(protocols).Decode(packet, waypoint);
}

bool WaypointFormatCarriesTime(const TGarminProtocols& protocols) {
    const TWaypointFormat* format = FindFormat(protocols);
    return format && format->CarriesTime;
}
