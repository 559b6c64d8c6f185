#pragma once

#include <cstdint>
#include <optional>

#include "garmin/link/GarminPacket.h"

// The three kinds of records a receiver holds; each comes in a download transfer of its own.
enum class TRecordKind : std::uint8_t { Waypoint, Route, Track };

// Some of the three kinds: those a download asks for.
class TRecordKinds {
public:
    static constexpr TRecordKinds All() { return TRecordKinds(AllBits); }
    constexpr TRecordKinds() = default;

    void Add(TRecordKind kind) { Bits |= Bit(kind); }
    bool Has(TRecordKind kind) const { return (Bits & Bit(kind)) != 0; }
    bool Empty() const { return Bits == 0; }

private:
    static constexpr std::uint8_t AllBits = 0b111;
    constexpr explicit TRecordKinds(std::uint8_t bits) : Bits(bits) {}
    static constexpr std::uint8_t Bit(TRecordKind kind) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
    }

    std::uint8_t Bits = 0;
};

// The kind whose transfer carries this packet: headers, points and links of routes and tracks
// belong to them. None for any other packet.
inline std::optional<TRecordKind> RecordKindOf(std::uint8_t packetId) {
    switch (packetId) {
        case Pid::WptData: return TRecordKind::Waypoint;
        case Pid::RteHdr:
        case Pid::RteWptData:
        case Pid::RteLinkData: return TRecordKind::Route;
        case Pid::TrkHdr:
        case Pid::TrkData: return TRecordKind::Track;
        default: return std::nullopt;
    }
}

// The command that starts the kind's download; its transfer complete names it again.
inline std::uint16_t TransferCommand(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return DeviceCommand::TransferWpt;
        case TRecordKind::Route: return DeviceCommand::TransferRte;
        case TRecordKind::Track: break;
    }
    return DeviceCommand::TransferTrk;
}
