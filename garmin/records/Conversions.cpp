#include "garmin/records/Conversions.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "garmin/platform/LocalTime.h"

namespace {

// Held in extended precision on purpose: receivers expect exactly these values,
// not 2^31/180 and 180/2^31.
constexpr long double SemicirclesPerDegree = 11930464.71L;
constexpr long double DegreesPerSemicircle = 8.381903172e-8L;

constexpr long double SecondsPerDay = 86400.0L;
constexpr std::int64_t MillisecondsPerDay = 86400000;

// Nearest integer, ties to even (the default rounding mode), low 32 bits kept.
std::uint32_t RoundToLow32(long double value) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::llrintl(value)));
}

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days DateTimeOrigin = sys_days{std::chrono::year{1899} / 12 / 30};

// A calendar date and time of day, as the system's time conversion takes it.
struct TCalendarTime {
    year_month_day Date;
    std::int64_t TimeOfDayMs = 0;
};

// Day part truncated towards zero, time of day taken unsigned: the date-time convention
// for values before 1899-12-30.
TCalendarTime SplitDateTime(std::int64_t totalMs) {
    return {year_month_day{DateTimeOrigin + days{totalMs / MillisecondsPerDay}},
            std::llabs(totalMs) % MillisecondsPerDay};
}

double JoinDateTime(const TCalendarTime& t) {
    const long double day = static_cast<long double>((sys_days{t.Date} - DateTimeOrigin).count());
    return static_cast<double>(day + static_cast<long double>(t.TimeOfDayMs) / MillisecondsPerDay);
}

// The years a system time can hold; outside them the conversion fails.
bool Convertible(const year_month_day& date) {
    return date.year() >= std::chrono::year{1601} && date.year() <= std::chrono::year{30827};
}

bool ToLocal(const TCalendarTime& utc, TCalendarTime& local) {
    if (!Convertible(utc.Date)) return false;
    const auto instant = sys_days{utc.Date} + std::chrono::milliseconds{utc.TimeOfDayMs};
    const std::optional<std::int64_t> offset =
        LocalOffsetSeconds(std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count());
    if (!offset) return false;
    const auto shifted = instant + std::chrono::seconds{*offset};
    const sys_days day = std::chrono::floor<days>(shifted);
    local.Date = year_month_day{day};
    local.TimeOfDayMs = (shifted - day).count();
    return true;
}

}  // namespace

std::int32_t DegreesToSemicircles(double degrees) {
    return static_cast<std::int32_t>(RoundToLow32(degrees * SemicirclesPerDegree));
}

double SemicirclesToDegrees(std::int32_t semicircles) {
    return static_cast<double>(semicircles * DegreesPerSemicircle);
}

std::uint32_t DateTimeToGarminTime(double dateTime) {
    return RoundToLow32((dateTime - static_cast<long double>(GarminEpoch)) * SecondsPerDay);
}

double GarminTimeToDateTime(std::int32_t garminTime) {
    if (garminTime == 0) return 0.0;
    return static_cast<double>(GarminEpoch + garminTime / SecondsPerDay);
}

double UtcToLocal(double utc) {
    const long double ms = std::nearbyint(utc * static_cast<long double>(MillisecondsPerDay));
    // Beyond this no calendar date of the system's range is reached.
    if (!(std::fabs(ms) < 1.0e15L)) return utc;
    TCalendarTime local;
    if (!ToLocal(SplitDateTime(static_cast<std::int64_t>(ms)), local)) return utc;
    return JoinDateTime(local);
}

double LocalToUtc(double local) {
    return static_cast<double>(local + (static_cast<long double>(local) - UtcToLocal(local)));
}

std::int32_t GarminColorToColor(std::uint8_t index) {
    static constexpr std::int32_t Colors[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
        0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return index < 16 ? Colors[index] : 0xFF0000;
}
