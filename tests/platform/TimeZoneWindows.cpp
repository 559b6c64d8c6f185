#include <ctime>

#include "tests/platform/TimeZone.h"

// An empty value removes the variable.
void SetTimeZoneVariable(const char* zone) {
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
}
