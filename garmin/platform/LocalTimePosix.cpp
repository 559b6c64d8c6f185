#include "garmin/platform/LocalTime.h"

std::optional<std::int64_t> LocalOffsetSeconds(std::time_t utc) {
    tzset();
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) return std::nullopt;
    return local.tm_gmtoff;
}
