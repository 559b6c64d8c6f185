#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "garmin/capabilities/GarminProtocols.h"
#include "garmin/link/GarminPacket.h"
#include "garmin/records/GarminRecords.h"

// Clears the point, then reads it as D300 (tested first), D301 or D302 from the track set.
// Raises TQuillonError("Short Packet") when the data is shorter than the chosen layout;
// with neither layout in the set the point stays cleared.
void DecodeTrackPoint(const TGarminPacket& packet, TGarminTrackPoint& point, const TGarminProtocols& trackProtocols);

// The longest track name a D310 header holds, before its terminating zero.
inline constexpr std::size_t TrackNameLength = 51;

// The point as D300 where the track set names it, else as D301, else as D302; a point without a
// time gets the format's "no time", one without an altitude its "no value".
std::string EncodeTrackPoint(const TGarminTrackPoint& point, const TGarminProtocols& trackProtocols);
// A D311 header where the track set names it rather than D310: the track's index; otherwise
// D310 or D312, which are alike: shown, the unit's default colour, the name cut to
// TrackNameLength.
std::string EncodeTrackHeader(std::string_view name, std::uint16_t index, const TGarminProtocols& trackProtocols);
// Whether the track set sends a header before each track's points (A301, A302).
bool TrackHasHeader(const TGarminProtocols& trackProtocols);
