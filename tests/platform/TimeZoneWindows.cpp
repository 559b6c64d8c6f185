#include <cstdlib>
#include <ctime>

#include "tests/platform/TimeZone.h"

// An empty value removes the variable.
void PutTimeZoneVariable(const char* zone) { _putenv_s("TZ", zone ? zone : ""); }

void SetTimeZoneVariable(const char* zone) {
    PutTimeZoneVariable(zone);
    _tzset();
}
