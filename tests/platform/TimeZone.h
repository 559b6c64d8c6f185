#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Zones in the POSIX form that the C libraries of Linux and Windows both read (the Windows one
// knows only the US rules for summer time; in January and July they agree with these).
inline constexpr const char* UtcZone = "UTC0";
inline constexpr const char* BerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* NewYorkZone = "EST5EDT,M3.2.0,M11.1.0";

// Sets TZ, or removes it for nullptr, and makes the C library take it up.
void SetTimeZoneVariable(const char* zone);
// The same as a user changes it while a program runs: the C library has not taken it up yet.
void PutTimeZoneVariable(const char* zone);

// TZ for the life of the object; the previous value comes back afterwards.
class TScopedTimeZone {
public:
    explicit TScopedTimeZone(const char* zone) { Use(zone); }
    ~TScopedTimeZone() { SetTimeZoneVariable(Previous ? Previous->c_str() : nullptr); }
    TScopedTimeZone(const TScopedTimeZone&) = delete;
    TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

    void Use(const char* zone) { SetTimeZoneVariable(zone); }

private:
    std::optional<std::string> Previous =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};
