#pragma once

#include <cstdint>

// How record fields map to their wire values and back, shared by the record formats.

// The missing-value mark of the formats: 1.0e25 (0x69045951).
inline constexpr float MissingValue = 1.0e25f;

// Symbol for the 16-bit symbol set: none chosen (negative) becomes the waypoint dot, 18.
std::uint16_t SymbolOr18(std::int32_t symbol);
// Symbol for the D103/D107 set, whose dot is 0.
std::uint8_t SymbolOr0(std::int32_t symbol);
// Proximity: only a positive distance is one; anything else is sent as missing.
float ProximityOut(float proximity);
// D101's proximity: only 0 and not-a-number are missing.
float ProximityOutD101(float proximity);
// Altitude: -1.0e6 or less (the missing mark -1.0e7 too) and not-a-number are missing.
float AltitudeOut(float altitude);
// Display 0/1/2 as the receiver's display codes 3/1/5; unknown values show the name.
std::uint8_t DisplayOut(std::int32_t display);

float ProximityIn(float proximity);
float AltitudeIn(float altitude);
std::int32_t DisplayInD104(std::uint8_t code);
std::int32_t DisplayInD155(std::uint8_t code);
