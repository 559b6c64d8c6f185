/*
 * Builds a position sentence by cutting time and date out of the ISO text, formatting both angles
 * and adding a checksum.
 */
#include "sim/NmeaSentence.h"

#include <cmath>
#include <cstdio>

#include "sim/DateTimeText.h"

namespace {

// ddmm.mmmm (or dddmm.mmmm) and the hemisphere letter.
std::string Angle(double degrees, int degreeDigits, char positive, char negative) {
    // The sign goes into the letter alone: -5.25 with three degree digits becomes 00515.0000,W.
    const double a = std::fabs(degrees);
    const int whole = static_cast<int>(a);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degreeDigits, whole, (a - whole) * 60.0,
                  degrees < 0 ? negative : positive);
    return text;
}

}  // namespace

std::string NmeaRmcSentence(double latitude, double longitude, double utcDateTime) {
    // "YYYY-MM-DDThh:mm:ssZ"
    const std::string iso = FormatIsoDateTime(utcDateTime);
    // The fixed offsets rely on a four-digit year. 2024-05-01T10:00:00Z gives 100000.00 here and
    // 010524 below.
    const std::string time = iso.substr(11, 2) + iso.substr(14, 2) + iso.substr(17, 2) + ".00";
    const std::string date = iso.substr(8, 2) + iso.substr(5, 2) + iso.substr(2, 2);
    const std::string body = "GPRMC," + time + ",A," + Angle(latitude, 2, 'N', 'S') + "," +
                             Angle(longitude, 3, 'E', 'W') + ",0.0,0.0," + date + ",,,A";
    // Covers the characters between "$" and "*", without either.
    unsigned checksum = 0;
    for (char c : body) checksum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
    return "$" + body + tail;
}
