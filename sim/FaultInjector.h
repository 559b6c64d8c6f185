#pragma once

#include <cstdint>
#include <random>
#include <string>

// The line's bad luck, repeatable from its seed: bits flipped in sent bytes and received
// packets lost.
class TFaultInjector {
public:
    TFaultInjector(double corruptRate, double loseRate, std::uint64_t seed);

    // Flips one bit of each byte with the corrupt rate.
    void Corrupt(std::string& bytes);
    // True with the lose rate.
    bool Lose();

private:
    // Uniform in [0, 1), the same on every platform for one seed.
    double Uniform();

    double CorruptRate;
    double LoseRate;
    std::mt19937_64 Random;
};
