#pragma once

#include <string>

// A "$GPRMC,...*hh" line with CR LF, as a receiver set to NMEA 0183 sends every second.
std::string NmeaRmcSentence(double latitude, double longitude, double utcDateTime);
