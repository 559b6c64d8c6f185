#include "sim/FaultInjector.h"

TFaultInjector::TFaultInjector(double corruptRate, double loseRate, std::uint64_t seed)
    : corruptRate_(corruptRate), loseRate_(loseRate), random_(seed) {}

void TFaultInjector::Corrupt(std::string& bytes) {
    if (corruptRate_ <= 0.0) return;
    for (char& c : bytes)
        if (Uniform() < corruptRate_) c = static_cast<char>(c ^ (1 << (random_() % 8)));
}

bool TFaultInjector::Lose() { return loseRate_ > 0.0 && Uniform() < loseRate_; }

double TFaultInjector::Uniform() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }
