/*
 * Builds the waypoint that decoding then fills in, so that a field the record's format does not
 * carry still has a defined value.
 */
#include "garmin/FreshWaypoint.h"

#include <chrono>

#include "garmin/records/Conversions.h"

namespace {

// The date-time value of 1970-01-01, where the system clock counts from.
constexpr double UnixEpoch = 25569.0;
constexpr double MillisecondsPerDay = 86400000.0;

double CurrentLocalTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Half a day after the epoch, 43200000 ms / 86400000 gives 0.5, so the value is 25569.5 before
    // the change to local time.
    return UtcToLocal(UnixEpoch + static_cast<double>(ms) / MillisecondsPerDay);
}

}  // namespace

TGarminWaypoint FreshWaypoint() {
    TGarminWaypoint waypoint;
    waypoint.Latitude = 0.0;
    waypoint.Longitude = 0.0;
    waypoint.Time = LocalToUtc(CurrentLocalTime());
    waypoint.Altitude = MissingAltitude;
    waypoint.Proximity = 0.0f;
    waypoint.Symbol = -1;
    waypoint.Display = 0;
    return waypoint;
}
