#include "garmin/records/FieldRules.h"

#include <cmath>

#include "garmin/records/GarminRecords.h"

namespace {

// Received floats beyond this bound are the receiver's "no value".
constexpr double NoValueBound = 1.0e24;

}  // namespace

std::uint16_t SymbolOr18(std::int32_t symbol) { return symbol < 0 ? 18 : static_cast<std::uint16_t>(symbol); }

std::uint8_t SymbolOr0(std::int32_t symbol) { return symbol < 0 ? 0 : static_cast<std::uint8_t>(symbol); }

float ProximityOut(float proximity) { return proximity > 0.0f ? proximity : MissingValue; }

float ProximityOutD101(float proximity) {
    return proximity == 0.0f || std::isnan(proximity) ? MissingValue : proximity;
}

float AltitudeOut(float altitude) { return altitude > -1.0e6f ? altitude : MissingValue; }

std::uint8_t DisplayOut(std::int32_t display) {
    switch (display) {
        case 1: return 1;
        case 2: return 5;
        default: return 3;
    }
}

// Compared as double so that the float nearest 1.0e24, which lies above it, counts as no value.
float ProximityIn(float proximity) { return static_cast<double>(proximity) <= NoValueBound ? proximity : 0.0f; }

float AltitudeIn(float altitude) { return static_cast<double>(altitude) < NoValueBound ? altitude : MissingAltitude; }

std::int32_t DisplayInD104(std::uint8_t code) {
    switch (code) {
        case 0:
        case 1: return 1;
        case 5: return 2;
        default: return 0;
    }
}

std::int32_t DisplayInD155(std::uint8_t code) { return code == 0 ? 0 : DisplayInD104(code); }
