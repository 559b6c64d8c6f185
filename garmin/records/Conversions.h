#pragma once

#include <cstdint>

// Conversions between the application records (degrees, date-time values, colour values)
// and the receiver's units (semicircles, Garmin time, colour index). None of them fails.

// The date-time value of the Garmin epoch, 1989-12-31 00:00:00.
inline constexpr double GarminEpoch = 32873.0;
// The date-time value of 1970-01-01 00:00:00, where system clocks count from.
inline constexpr double UnixEpoch = 25569.0;

// Angles outside -180..180 wrap with the low 32 bits.
std::int32_t DegreesToSemicircles(double degrees);
double SemicirclesToDegrees(std::int32_t semicircles);

// No time-zone adjustment; times outside the 32-bit range wrap.
std::uint32_t DateTimeToGarminTime(double dateTime);
// 0 stands for "no time" and gives 0.0.
double GarminTimeToDateTime(std::int32_t garminTime);

// Through the C library's zone database, in the zone read last (ReadLocalZone: once per
// transfer). A time that the system cannot convert comes back unchanged.
double UtcToLocal(double utc);
// Applies the offset that UtcToLocal finds at the given time itself.
double LocalToUtc(double local);

// 0x00BBGGRR of a colour index 0..15; any other index gives 0xFF0000.
std::int32_t GarminColorToColor(std::uint8_t index);
