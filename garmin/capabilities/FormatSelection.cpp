/*
 * Picks one waypoint record format out of a set of protocols and encodes, decodes or describes
 * names through it. The choice is a walk over one constant table whose rows pair a protocol with
 * its codec and name field, so a new format needs just a new row in the right place. Encoding and
 * decoding throw when no row matches, while the queries treat that as an ordinary answer. Nothing
 * is remembered between calls: both directions agree on a format as long as they are given the
 * same set.
 */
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
    TNameField Name;
};

using P = TGarminProtocol;

// The upper-cased six characters of the D100 family.
constexpr TNameField Fixed{FixedNameLength, true};

// In test order: of two formats in one set, the earlier one is used.
constexpr TWaypointFormat WaypointFormats[] = {
    {P::D100, EncodeD100, DecodeD100, true, Fixed},
    {P::D101, EncodeD101, DecodeD101, true, Fixed},
    {P::D102, EncodeD102, DecodeD102, true, Fixed},
    {P::D103, EncodeD103, DecodeD103, true, Fixed},
    {P::D104, EncodeD104, DecodeD104, true, Fixed},
    {P::D105, EncodeD105, DecodeD105, false, {D105NameLength, false}},
    {P::D106, EncodeD106, DecodeD106, false, {D106NameLength, false}},
    {P::D107, EncodeD107, DecodeD107, true, Fixed},
    {P::D108, EncodeD108, DecodeD108, false, {D108NameLength, false}},
    {P::D109, EncodeD109, DecodeD109, false, {D109NameLength, false}},
    {P::D150, EncodeD150, DecodeD150, false, {FixedNameLength, false}},
    {P::D151, EncodeD151, DecodeD151, true, Fixed},
    {P::D152, EncodeD152, DecodeD152, true, Fixed},
    {P::D154, EncodeD154, DecodeD154, true, Fixed},
    {P::D155, EncodeD155, DecodeD155, true, Fixed},
};

const TWaypointFormat* FindFormat(const TGarminProtocols& protocols) {
    // For a set of A100, D103 and D108 the rows D100 to D102 fail, D103 matches and D108 is not
    // reached. Members without a row, such as A100 or D201, have no effect, so a route set can be
    // passed with its header type in it.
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
    // No format counts as no time, without a throw.
    return format && format->CarriesTime;
}

std::optional<TNameField> WaypointNameField(const TGarminProtocols& protocols) {
    const TWaypointFormat* format = FindFormat(protocols);
    return format ? std::optional(format->Name) : std::nullopt;
}

TNameField ReceiverNameField(const TGarminCapabilities& capabilities) {
    const std::optional<TNameField> waypoints = WaypointNameField(capabilities.WaypointProtocols);
    const std::optional<TNameField> routePoints = WaypointNameField(capabilities.RouteProtocols);
    // With one format missing the other decides alone; the six-character field applies when both
    // are missing.
    if (!waypoints || !routePoints) return waypoints.value_or(routePoints.value_or(TNameField{FixedNameLength, true}));
    // The stricter demand of each side wins. D150 waypoints with D100 routes have equal lengths,
    // but the route side asks for upper case, so the result is upper-cased.
    return {std::min(waypoints->Length, routePoints->Length), waypoints->UpperCase || routePoints->UpperCase};
}
