/*
 * Makes repeatable line faults by comparing draws from one seeded generator with the wanted
 * probability.
 */
#include "sim/FaultInjector.h"

bool TFaultInjector::Chance(double probability) { return probability > 0.0 && Uniform() < probability; }

void TFaultInjector::Corrupt(std::string& bytes, double probability) {
    if (probability <= 0.0) return;
    for (char& c : bytes)
        if (Uniform() < probability) c = static_cast<char>(c ^ (1 << (Random() % 8)));
}

// Keeps the top 53 bits, as many as a double holds exactly.
double TFaultInjector::Uniform() { return static_cast<double>(Random() >> 11) * 0x1.0p-53; }
