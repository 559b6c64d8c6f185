#pragma once

#include <cstdint>
#include <string>

// One Garmin packet: identifier and 0..255 data bytes (any byte, zero included).
struct TGarminPacket {
    std::uint8_t PacketId = 0;
    std::string Data;

    bool operator==(const TGarminPacket&) const = default;
};

// Packet identifiers of Garmin's serial protocol that the system sends or handles.
namespace Pid {
inline constexpr std::uint8_t Ack = 6;
inline constexpr std::uint8_t CommandData = 10;
inline constexpr std::uint8_t XferCmplt = 12;
inline constexpr std::uint8_t Nak = 21;
inline constexpr std::uint8_t Records = 27;
inline constexpr std::uint8_t AsyncEvents = 28;
inline constexpr std::uint8_t RteHdr = 29;
inline constexpr std::uint8_t RteWptData = 30;
inline constexpr std::uint8_t TrkData = 34;
inline constexpr std::uint8_t WptData = 35;
inline constexpr std::uint8_t BaudRqst = 48;
inline constexpr std::uint8_t BaudAcpt = 49;
inline constexpr std::uint8_t RteLinkData = 98;
inline constexpr std::uint8_t TrkHdr = 99;
inline constexpr std::uint8_t ProtocolArray = 253;
inline constexpr std::uint8_t ProductRqst = 254;
inline constexpr std::uint8_t ProductData = 255;
}  // namespace Pid

// Command numbers carried by a Command packet.
namespace DeviceCommand {
inline constexpr std::uint16_t AbortTransfer = 0;
inline constexpr std::uint16_t TransferRte = 4;
inline constexpr std::uint16_t TransferTrk = 6;
inline constexpr std::uint16_t TransferWpt = 7;
inline constexpr std::uint16_t StopPvtData = 50;
// Proves a new line rate: the receiver acknowledges it only when both sides use that rate.
inline constexpr std::uint16_t Ping = 58;
}  // namespace DeviceCommand

// A Command packet carrying `command`, little-endian.
inline TGarminPacket CommandPacket(std::uint16_t command) {
    return {Pid::CommandData, {static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)}};
}

// The acknowledgement of a packet with the identifier `packetId`.
inline TGarminPacket AckOf(std::uint8_t packetId) { return {Pid::Ack, {static_cast<char>(packetId), '\0'}}; }
