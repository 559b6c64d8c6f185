#include "sim/FaultInjector.h"

TFaultInjector::TFaultInjector(double corruptRate, double loseRate, std::uint64_t seed)
    : CorruptRate(corruptRate), LoseRate(loseRate), Random(seed) {}

void TFaultInjector::Corrupt(std::string& bytes) {
    if (CorruptRate <= 0.0) return;
    for (char& c : bytes)
        if (Uniform() < CorruptRate) c = static_cast<char>(c ^ (1 << (Random() % 8)));
}

bool TFaultInjector::Lose() { return LoseRate > 0.0 && Uniform() < LoseRate; }

double TFaultInjector::Uniform() { return static_cast<double>(Random() >> 11) * 0x1.0p-53; }
