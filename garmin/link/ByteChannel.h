#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Where the bytes of a link go and come from: a serial port, a USB device, memory in tests.
// Writing and rate changes throw TQuillonError saying why; received bytes and the loss of the
// channel arrive as events, on the host's thread, never from inside Write.
class TByteChannel {
public:
    virtual ~TByteChannel() = default;

    virtual void Write(const std::string& bytes) = 0;
    // Returns once every byte written so far has left the host.
    virtual void Drain() = 0;
    // A line that runs at a rate (a serial line) can be set to another one; others cannot.
    virtual bool HasRate() const = 0;
    virtual void SetRate(std::int32_t baud) = 0;

    // Every byte that arrived since the last event, in order.
    std::function<void(std::string_view bytes)> OnData;
    // The channel is gone (an adapter pulled): nothing more comes or goes.
    std::function<void(const std::string& message)> OnLost;
};
