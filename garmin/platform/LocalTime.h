#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// Takes up the local zone anew: TZ, or the system's zone when TZ is unset. With TZ unset the C
// library checks the zone file on every reading, so the engine reads once per transfer, not
// once per converted time.
void ReadLocalZone();

// Seconds east of UTC of the local time at a UTC instant, by the C library under the zone read
// last (read at the first call if never). Nothing when the system cannot tell.
std::optional<std::int64_t> LocalOffsetSeconds(std::time_t utc);
