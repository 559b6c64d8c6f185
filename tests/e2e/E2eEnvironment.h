#pragma once

#include <cstdlib>
#include <string>

// Paths that the build hands to the tests.
inline std::string GarminSimPath() {
    const char* path = std::getenv("GARMIN_SIM");
    return path ? path : "garmin-sim";
}

inline std::string GpsBabelPath() {
    const char* path = std::getenv("GPSBABEL");
    return path ? path : "";
}
