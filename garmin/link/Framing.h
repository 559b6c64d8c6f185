#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "garmin/link/GarminPacket.h"

inline constexpr std::uint8_t DLE = 0x10;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::size_t MaxPacketData = 255;

// The complete, stuffed frame of a packet. Throws TQuillonError for more than 255 data bytes.
std::string BuildFrame(const TGarminPacket& packet);
// The same with the checksum byte given, right or wrong: a packet damaged on the line whose
// framing survived.
std::string BuildFrame(const TGarminPacket& packet, std::uint8_t checksum);
// The two's complement of the sum of identifier, size and data bytes.
std::uint8_t Checksum(const TGarminPacket& packet);

// Reassembles frames from bytes split anywhere; good ones go to the packet handler. A frame
// that fails (a wrong checksum, no DLE ETX where it must end, a lone DLE inside) costs only
// itself: the bytes after its first DLE are scanned again for the next frame. A "$" between
// frames starts text (NMEA output), dropped up to the end of its line or the next DLE.
class TFrameParser {
public:
    using TPacketHandler = std::function<void(const TGarminPacket&)>;
    // Learns the packet id of a whole frame whose checksum is wrong.
    using TDamageHandler = std::function<void(std::uint8_t packetId)>;

    explicit TFrameParser(TPacketHandler onPacket, TDamageHandler onDamaged = {})
        : OnPacket(std::move(onPacket)), OnDamaged(std::move(onDamaged)) {}

    void ReceiveData(std::string_view bytes);
    // Drops whatever is collected, the text state included.
    void Clear();

    // The frame collected so far, unstuffed, or "$" while text is being dropped.
    const std::string& CollectedFrame() const { return Collected; }
    // DLE while the first byte of a stuffed pair waits for its partner, else 0.
    std::uint8_t DleWaiting() const { return PendingDle; }
    // Places on the line, counted in bytes: how many came, and where the last good frame ended.
    // Bytes past the good end are damage, stray text or a frame still coming.
    std::uint64_t BytesTaken() const { return Position; }
    std::uint64_t GoodUntil() const { return GoodEnd; }

private:
    enum class TState { Idle, Id, Size, Data, Checksum, ClosingDle, Etx, Text };

    void Scan(std::string_view bytes, std::uint64_t& position);
    std::size_t TakeQuietRun(std::string_view bytes);
    std::size_t TakeData(std::string_view bytes);
    void ReceiveByte(std::uint8_t b, std::uint64_t position);
    void StartFrame(std::uint64_t position);
    bool Unstuff(std::uint8_t b);
    void EndFrame(std::uint8_t b, std::uint64_t position);
    bool ChecksumMatches() const;
    void DropFrame(bool damaged);

    TPacketHandler OnPacket;
    TDamageHandler OnDamaged;
    TState State = TState::Idle;
    std::string Collected;
    // The frame's bytes as they came, from its first DLE on: scanned again when it fails.
    std::string Received;
    std::uint8_t PendingDle = 0;
    std::size_t DataLeft = 0;
    // Places on the line, counted in bytes: of the next byte to come, of the frame's first DLE,
    // and just past the last frame reported as damaged.
    std::uint64_t Position = 0;
    std::uint64_t FrameStart = 0;
    std::uint64_t DamagedUntil = 0;
    std::uint64_t GoodEnd = 0;
};
