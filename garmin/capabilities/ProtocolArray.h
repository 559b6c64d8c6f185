#pragma once

#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarminPacket.h"

// Adds the members that a Protocol_Array packet announces to the sets of their classes.
// Only ever adds; bad entries are skipped, never reported.
void ParseProtocolArray(const TGarminPacket& packet, TGarminCapabilities& capabilities);
