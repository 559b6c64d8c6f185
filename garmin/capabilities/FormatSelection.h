#pragma once

#include <optional>
#include <string>

#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/capabilities/GarminProtocols.h"
#include "garmin/link/GarminPacket.h"
#include "garmin/records/GarminRecords.h"
#include "garmin/records/ReceiverNames.h"

// Both pick the first of D100, D101, ..., D155 (ordinal order) present in the set and run
// that format's codec. With none of them: TQuillonError("Unsupported waypoint format"),
// before anything is produced or changed.
std::string EncodeWaypoint(TGarminWaypoint waypoint, const TGarminProtocols& protocols);
void DecodeWaypoint(const TGarminPacket& packet, TGarminWaypoint& waypoint, const TGarminProtocols& protocols);
// Whether the format these protocols select holds a time; without one a received waypoint keeps
// the time of its reception as its preset.
bool WaypointFormatCarriesTime(const TGarminProtocols& protocols);
// The name field of the format these protocols select; none without a format.
std::optional<TNameField> WaypointNameField(const TGarminProtocols& protocols);
// One field for the names of an upload: route points are waypoints on the receiver, so a name
// must fit the route's format as well as the waypoints'. Six upper-cased characters, the
// smallest field, when the receiver names no format.
TNameField ReceiverNameField(const TGarminCapabilities& capabilities);
