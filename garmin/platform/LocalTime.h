#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// Seconds east of UTC of the local time at a UTC instant, by the C library under the TZ in
// force now (a TZ changed since the last call counts). Nothing when the system cannot tell.
std::optional<std::int64_t> LocalOffsetSeconds(std::time_t utc);
