#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "garmin/link/ByteChannel.h"

// A channel in memory: what is written goes to OnWrite (the far end in a test), Deliver plays
// bytes that arrived, and rate changes are recorded.
class TMemoryChannel : public TByteChannel {
public:
    std::function<void(const std::string& bytes)> OnWrite;
    // Called before a rate change is recorded; it may throw as a port that refuses the rate.
    std::function<void(std::int32_t baud)> OnSetRate;
    bool Rated = true;
    std::vector<std::int32_t> Rates;

    void Write(const std::string& bytes) override {
        if (OnWrite) OnWrite(bytes);
    }
    void Drain() override {}
    bool HasRate() const override { return Rated; }
    void SetRate(std::int32_t baud) override {
        if (OnSetRate) OnSetRate(baud);
        Rates.push_back(baud);
    }
    void Deliver(std::string_view bytes) {
        if (OnData) OnData(bytes);
    }
};
