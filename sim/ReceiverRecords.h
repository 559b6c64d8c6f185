#pragma once

#include <string>

#include "garmin/capabilities/GarminProtocols.h"
#include "garmin/records/GarminRecords.h"
#include "sim/DataSet.h"

// The records that only a receiver writes: track headers and track points on a download.
// Waypoints, route headers and route links go through the project's own codecs.

// D310: display flag, colour index, name.
std::string EncodeTrackHeader(const TSimTrack& track, std::uint16_t index, const TGarminProtocols& trackProtocols);
// D300 when the track set holds it, else D301. Time in UTC (Garmin time 0 when none).
std::string EncodeTrackPoint(const TGarminTrackPoint& point, bool newSegment, const TGarminProtocols& trackProtocols);
