#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Garmin's USB protocol: every packet is a 12-byte little-endian header (layer, three reserved
// bytes, a 16-bit packet id, two reserved bytes, a 32-bit data size) and its data. No framing,
// no checksum, no acknowledgement.
inline constexpr std::size_t UsbHeaderSize = 12;
// The most data the host keeps of one packet: Garmin's packets hold a few kilobytes at most, and
// one that announces more is skipped as its bytes pass, never collected.
inline constexpr std::size_t UsbMaxPacketData = 65536;

namespace UsbLayer {
inline constexpr std::uint8_t Protocol = 0;  // the USB protocol layer: sessions, data available
inline constexpr std::uint8_t Application = 20;
}  // namespace UsbLayer

// Packet ids of the USB protocol layer.
namespace UsbPid {
inline constexpr std::uint16_t DataAvailable = 2;
inline constexpr std::uint16_t StartSession = 5;
inline constexpr std::uint16_t SessionStarted = 6;
}  // namespace UsbPid

struct TUsbPacket {
    std::uint8_t Layer = UsbLayer::Application;
    std::uint16_t PacketId = 0;
    std::string Data;

    bool operator==(const TUsbPacket&) const = default;
};

struct TUsbHeader {
    std::uint8_t Layer = 0;
    std::uint16_t PacketId = 0;
    std::uint32_t Size = 0;
};

// Header and data, as one transfer on bulk OUT. Throws TQuillonError for data beyond
// UsbMaxPacketData.
std::string EncodeUsbPacket(const TUsbPacket& packet);
// The header in the first UsbHeaderSize bytes.
TUsbHeader DecodeUsbHeader(std::string_view bytes);

// Reassembles the packets of one endpoint from its transfers. A transfer that ends short (fewer
// bytes than were asked for, a zero-length packet included) ends the packet in progress: a
// packet whose header announced more than came is skipped, never waited for across the next
// transfer. A packet's bytes are collected as they come; one that announces more than
// UsbMaxPacketData is skipped once its bytes have passed, and nothing of its announced size is
// allocated beforehand.
class TUsbPacketReader {
public:
    using TPacketHandler = std::function<void(const TUsbPacket& packet)>;
    // Why a packet was skipped, with its header as far as it came.
    using TSkipHandler = std::function<void(const TUsbHeader& header, const std::string& reason)>;

    explicit TUsbPacketReader(TPacketHandler onPacket, TSkipHandler onSkipped = {})
        : OnPacket(std::move(onPacket)), OnSkipped(std::move(onSkipped)) {}

    // The bytes of one transfer; `ended`: it ended short, so no packet goes on past it.
    void ReceiveTransfer(std::string_view bytes, bool ended);
    void Clear();
    // Bytes held for the packet in progress (its header included).
    std::size_t HeldBytes() const { return Header.size() + Data.size(); }

private:
    void StartData();
    void Finish();
    void Skip(const std::string& reason);

    TPacketHandler OnPacket;
    TSkipHandler OnSkipped;
    std::string Header;
    TUsbHeader Current;
    std::string Data;
    std::uint64_t Remaining = 0;
    bool HeaderDone = false;
    bool TooLong = false;
};
