#pragma once

#include <cstdint>
#include <random>
#include <string>

// The line's bad luck, repeatable from its seed: a draw is made only for a probability above 0,
// so that faults which are not asked for leave the others' sequence as it was.
class TFaultInjector {
public:
    explicit TFaultInjector(std::uint64_t seed) : Random(seed) {}

    // True with the probability.
    bool Chance(double probability);
    // Flips one bit of each byte with the probability.
    void Corrupt(std::string& bytes, double probability);

private:
    // Uniform in [0, 1), the same on every platform for one seed.
    double Uniform();

    std::mt19937_64 Random;
};
