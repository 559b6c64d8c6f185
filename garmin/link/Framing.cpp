#include "garmin/link/Framing.h"

#include "garmin/QuillonError.h"

namespace {

constexpr std::uint8_t TextStart = '$';

void AppendStuffed(std::string& out, std::uint8_t b) {
    out.push_back(static_cast<char>(b));
    if (b == DLE) out.push_back(static_cast<char>(DLE));
}

}  // namespace

std::string BuildFrame(const TGarPacket& packet) {
    const std::size_t n = packet.Data.size();
    if (n > MaxPacketData)
        throw TQuillonError("Packet " + std::to_string(packet.PacketId) + " has " + std::to_string(n) +
                            " data bytes; a packet holds at most 255");

    std::uint8_t sum = packet.PacketId + static_cast<std::uint8_t>(n);
    std::string frame;
    frame.reserve(2 * n + 8);
    frame.push_back(static_cast<char>(DLE));
    frame.push_back(static_cast<char>(packet.PacketId));
    AppendStuffed(frame, static_cast<std::uint8_t>(n));
    for (char c : packet.Data) {
        const auto b = static_cast<std::uint8_t>(c);
        sum += b;
        AppendStuffed(frame, b);
    }
    AppendStuffed(frame, static_cast<std::uint8_t>(-sum));
    frame.push_back(static_cast<char>(DLE));
    frame.push_back(static_cast<char>(ETX));
    return frame;
}

void TFrameParser::ReceiveData(std::string_view bytes) {
    for (char c : bytes) ReceiveByte(static_cast<std::uint8_t>(c));
}

void TFrameParser::Clear() {
    RxBuffer_.clear();
    RxDle_ = 0;
}

void TFrameParser::ReceiveByte(std::uint8_t b) {
    const std::size_t k = RxBuffer_.size();
    if (k == 0) {  // idle: only DLE starts a frame, "$" starts NMEA text
        if (b == DLE || b == TextStart) RxBuffer_.push_back(static_cast<char>(b));
        RxDle_ = 0;
        return;
    }
    if (static_cast<std::uint8_t>(RxBuffer_[0]) == TextStart) return;  // until the timeout clears it
    if (k == 1) {                                                      // packet identifier, never stuffed
        RxBuffer_.push_back(static_cast<char>(b));
        return;
    }
    const std::size_t s = k >= 3 ? static_cast<std::uint8_t>(RxBuffer_[2]) : 0;
    if (k == 2 || k < s + 4) {  // size, data, checksum: undo the stuffing
        if (b == DLE && RxDle_ == 0) {
            RxDle_ = DLE;
            return;
        }
        // A byte after a lone DLE leaves the flag pending, as receivers have always been read.
        if (b == DLE) RxDle_ = 0;
        RxBuffer_.push_back(static_cast<char>(b));
        return;
    }
    if (k == s + 4) {  // closing DLE position, taken whatever it holds
        RxBuffer_.push_back(static_cast<char>(b));
        return;
    }
    // k == s + 5: the frame is complete. Empty the buffer first, so that input nested inside
    // the packet's handling starts a fresh frame and this one is never handed on twice.
    std::string frame;
    frame.swap(RxBuffer_);
    RxDle_ = 0;
    if (b == ETX) CheckFrame(frame);
}

void TFrameParser::CheckFrame(const std::string& frame) {
    const std::size_t s = static_cast<std::uint8_t>(frame[2]);
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < s + 4; ++i) sum += static_cast<std::uint8_t>(frame[i]);
    if (sum != 0) return;
    TGarPacket packet;
    packet.PacketId = static_cast<std::uint8_t>(frame[1]);
    packet.Data = frame.substr(3, s);
    if (onPacket_) onPacket_(packet);
}
