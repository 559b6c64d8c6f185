/*
 * Builds the bytes of an outgoing packet and reassembles incoming ones. Received bytes first fill
 * Header; once it is complete, StartData decodes it into Current and sets Remaining, and the bytes
 * that follow count Remaining down until Finish delivers the packet or has it skipped. A packet
 * may span several transfers, so its state stays in the members between calls of ReceiveTransfer.
 */
#include "garmin/link/UsbPacket.h"

#include <algorithm>

#include "base/QuillonError.h"

namespace {

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Each byte passes through uint8_t so that a value of 0x80 or more is not sign-extended over the
// others; 34 12 reads as 0x1234.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::string EncodeUsbPacket(const TUsbPacket& packet) {
    if (packet.Data.size() > UsbMaxPacketData) throw TQuillonError("Packet too long for USB");
    std::string bytes(UsbHeaderSize, '\0');
    bytes[0] = static_cast<char>(packet.Layer);
    PutLittleEndian(bytes, 4, packet.PacketId, 2);
    PutLittleEndian(bytes, 8, packet.Data.size(), 4);
    bytes += packet.Data;
    return bytes;
}

// Reads up to index 11 without a check, so the caller passes a complete header.
TUsbHeader DecodeUsbHeader(std::string_view bytes) {
    return {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint16_t>(LittleEndian(bytes, 4, 2)),
            LittleEndian(bytes, 8, 4)};
}

void TUsbPacketReader::ReceiveTransfer(std::string_view bytes, bool ended) {
    while (!bytes.empty()) {
        if (!HeaderDone) {
            const std::size_t take = std::min(UsbHeaderSize - Header.size(), bytes.size());
            Header.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (Header.size() == UsbHeaderSize) StartData();
            continue;
        }
        // Stops at the packet's end, as one transfer may hold several. Remaining is above 0 here,
        // because StartData finishes a packet without data at once.
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(Remaining, bytes.size()));
        if (!TooLong) Data.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        Remaining -= take;
        if (Remaining == 0) Finish();
    }
    // An empty Header means the transfer ended on a packet boundary, with nothing to report.
    if (ended && !Header.empty()) Skip(HeaderDone ? "data cut short" : "header cut short");
}

void TUsbPacketReader::StartData() {
    HeaderDone = true;
    Current = DecodeUsbHeader(Header);
    Remaining = Current.Size;
    TooLong = Current.Size > UsbMaxPacketData;
    if (Remaining == 0) Finish();
}

void TUsbPacketReader::Finish() {
    if (TooLong) return Skip("too long");
    TUsbPacket packet{Current.Layer, Current.PacketId, std::move(Data)};
    // Cleared before the handler runs, so HeldBytes is already 0 inside it.
    Clear();
    if (OnPacket) OnPacket(packet);
}

void TUsbPacketReader::Skip(const std::string& reason) {
    TUsbHeader header = Current;
    // Until the header is complete Current is all zeros, and only the layer byte can be told.
    if (!HeaderDone) header = {Header.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(Header[0]), 0, 0};
    Clear();
    if (OnSkipped) OnSkipped(header, reason);
}

void TUsbPacketReader::Clear() {
    Header.clear();
    Data.clear();
    Current = {};
    Remaining = 0;
    HeaderDone = false;
    TooLong = false;
}
