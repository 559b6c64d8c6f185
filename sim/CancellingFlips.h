#pragma once

#include <string>

#include "garmin/capabilities/GarminCapabilities.h"

// Damage that an 8-bit sum cannot see: one bit set in one byte of a waypoint record's position
// and the same bit cleared in another, so that the frame's checksum stays right and the record
// holds a position off by a power of two in semicircles. `variant` picks another pair of bytes
// or bit, so that damage that comes again is not the same damage. False when the record is too
// short to hold a position in the format.
bool FlipCancellingBits(std::string& record, const TGarminProtocols& protocols, int variant);
