#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The two ways a Garmin USB receiver talks to its host: short notices on interrupt IN, bursts
// of packets on bulk IN (ended by a zero-length packet).
enum class TUsbPipe : std::uint8_t { Interrupt, Bulk };

// A Garmin USB receiver's endpoints as the USB link uses them: transfers on bulk OUT, reads on
// interrupt IN and bulk IN. libusb implements it (port/), a fake in tests. Write and Read throw
// TQuillonError saying why; the end of a transfer and the loss of the device arrive as events on
// the host's thread, never from inside Write or Read.
class TUsbTransport {
public:
    virtual ~TUsbTransport() = default;

    // The largest packet bulk OUT carries in one transaction: a transfer whose length is a
    // multiple of it must be followed by a zero-length packet.
    virtual std::size_t MaxPacketSize() const = 0;
    // Queues one transfer on bulk OUT, in order after those before it; empty bytes send a
    // zero-length packet. Each transfer's end arrives as OnWritten.
    virtual void Write(const std::string& bytes) = 0;
    // Starts one read of up to `length` bytes on the pipe; its bytes arrive as OnRead. The link
    // keeps at most one read running.
    virtual void Read(TUsbPipe pipe, std::size_t length) = 0;

    std::function<void(TUsbPipe pipe, std::string_view bytes)> OnRead;
    std::function<void()> OnWritten;
    // The device is gone (unplugged) or refused a transfer: nothing more comes or goes.
    std::function<void(const std::string& message)> OnLost;
};
