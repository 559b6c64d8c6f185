/*
 * Edits TZ with setenv or unsetenv; only SetTimeZoneVariable goes on to call tzset.
 */
#include <cstdlib>
#include <ctime>

#include "tests/platform/TimeZone.h"

void PutTimeZoneVariable(const char* zone) {
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
}

void SetTimeZoneVariable(const char* zone) {
    PutTimeZoneVariable(zone);
    tzset();
}
