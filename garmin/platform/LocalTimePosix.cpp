#include "garmin/platform/LocalTime.h"

void ReadLocalZone() { tzset(); }

std::optional<std::int64_t> LocalOffsetSeconds(std::time_t utc) {
    // localtime_r need not read the zone itself.
    [[maybe_unused]] static const bool zoneRead = (ReadLocalZone(), true);
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) return std::nullopt;
    return local.tm_gmtoff;
}
