/*
 * Converts between ISO 8601 text and a day count whose fraction is the time of day. Both
 * directions pass through whole days since 1970-01-01, using a pair of calendar functions that
 * undo each other, and UnixEpoch shifts that count to the scale the records use.
 */
#include "sim/DateTimeText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/QuillonError.h"
#include "garmin/records/Conversions.h"

namespace {

constexpr double SecondsPerDay = 86400.0;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day comes last and cannot shift other months.
    // 2024-05-01 gives era 5, yoe 24, doy 61 and doe 8827, hence day 19844.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Integer division rounds towards zero; the offset makes it round down for negative days.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

[[noreturn]] void BadTime(std::string_view text) {
    throw TQuillonError("Bad time \"" + std::string(text) + "\": expected ISO 8601 UTC such as 2024-05-01T10:00:00Z");
}

}  // namespace

double ParseIsoDateTime(std::string_view text) {
    const std::string s(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
    double second = 0.0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &second, &consumed) !=
        6)
        BadTime(text);
    const std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    // The test on seconds is negated so that "nan", which %lf reads, fails as well. Second 60 is
    // let through for leap seconds and counts as the start of the next minute.
    if (!(rest.empty() || rest == "Z") || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        !(second >= 0.0 && second < 61.0))
        BadTime(text);
    const double days =
        static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    return UnixEpoch + days + (hour * 3600.0 + minute * 60.0 + second) / SecondsPerDay;
}

std::string FormatIsoDateTime(double dateTime) {
    // Rounding the total before splitting it carries 23:59:59.6 into the next day instead of
    // printing second 60.
    const auto total = static_cast<std::int64_t>(std::llround((dateTime - UnixEpoch) * SecondsPerDay));
    std::int64_t days = total / 86400;
    std::int64_t secs = total % 86400;
    // Before 1970 the remainder is negative: a total of -1 becomes day -1 with 86399 seconds, or
    // 1969-12-31T23:59:59Z.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(year), month, day,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return text;
}
