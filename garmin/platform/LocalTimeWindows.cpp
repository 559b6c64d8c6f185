#include "garmin/platform/LocalTime.h"

void ReadLocalZone() { _tzset(); }

// The C runtime reads TZ in its short form ("CET-1CEST", summer time by the US rules) or else
// the system's zone. It converts nothing before 1970: such instants take the standard offset,
// which only a read zone sets.
std::optional<std::int64_t> LocalOffsetSeconds(std::time_t utc) {
    [[maybe_unused]] static const bool zoneRead = (ReadLocalZone(), true);
    if (utc < 0) return -static_cast<std::int64_t>(_timezone);
    std::tm local{};
    if (localtime_s(&local, &utc) != 0) return std::nullopt;
    return _mkgmtime64(&local) - utc;
}
