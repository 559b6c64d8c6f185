#include <ctime>

#include "tests/platform/TimeZone.h"

void SetTimeZoneVariable(const char* zone) {
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
}
