#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "garmin/link/GarPacket.h"

inline constexpr std::uint8_t DLE = 0x10;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::size_t MaxPacketData = 255;

// The complete, stuffed frame of a packet. Throws TQuillonError for more than 255 data bytes.
std::string BuildFrame(const TGarPacket& packet);

// Reassembles frames from bytes split anywhere. A frame ends after its closing DLE/ETX
// position; good ones go to the handler, bad ones are dropped silently.
class TFrameParser {
public:
    using PacketHandler = std::function<void(const TGarPacket&)>;

    explicit TFrameParser(PacketHandler onPacket) : OnPacket(std::move(onPacket)) {}

    void ReceiveData(std::string_view bytes);
    // Drops whatever is collected, the "$" text state included.
    void Clear();

    // The frame collected so far, unstuffed, or "$" while text is being dropped.
    const std::string& RxBuffer() const { return Collected; }
    // DLE while the first byte of a stuffed pair waits for its partner, else 0.
    std::uint8_t RxDle() const { return PendingDle; }

private:
    enum class TState { Idle, Id, Size, Data, Checksum, ClosingDle, Etx, Text };

    void ReceiveByte(std::uint8_t b);
    bool Unstuff(std::uint8_t b);
    void EndFrame(std::uint8_t b);
    void CheckFrame(const std::string& frame);

    PacketHandler OnPacket;
    TState State = TState::Idle;
    std::string Collected;
    std::uint8_t PendingDle = 0;
    std::size_t DataLeft = 0;
};
