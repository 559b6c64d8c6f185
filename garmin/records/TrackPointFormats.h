#pragma once

#include "garmin/capabilities/GarminProtocols.h"
#include "garmin/link/GarminPacket.h"
#include "garmin/records/GarminRecords.h"

// Clears the point, then reads it as D300 (tested first) or D301 from the track set.
// Raises TQuillonError("Short Packet") when the data is shorter than the chosen layout;
// with neither layout in the set the point stays cleared.
void DecodeTrackPoint(const TGarminPacket& packet, TGarminTrackPoint& point, const TGarminProtocols& trackProtocols);
