#include "garmin/link/Framing.h"

#include "base/QuillonError.h"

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
    Collected.clear();
    PendingDle = 0;
    State = TState::Idle;
}

void TFrameParser::ReceiveByte(std::uint8_t b) {
    switch (State) {
        case TState::Idle:
            PendingDle = 0;
            if (b == DLE)
                State = TState::Id;
            else if (b == TextStart)
                State = TState::Text;
            else
                return;
            Collected.push_back(static_cast<char>(b));
            return;
        case TState::Text:  // NMEA output: nothing counts until the identification timeout clears it
            return;
        case TState::Id:  // never stuffed
            Collected.push_back(static_cast<char>(b));
            State = TState::Size;
            return;
        case TState::Size:
            if (!Unstuff(b)) return;
            DataLeft = b;
            State = DataLeft == 0 ? TState::Checksum : TState::Data;
            return;
        case TState::Data:
            if (Unstuff(b) && --DataLeft == 0) State = TState::Checksum;
            return;
        case TState::Checksum:
            if (Unstuff(b)) State = TState::ClosingDle;
            return;
        case TState::ClosingDle:  // taken whatever it holds
            Collected.push_back(static_cast<char>(b));
            State = TState::Etx;
            return;
        case TState::Etx: EndFrame(b); return;
    }
}

// Stores b unless it is the first DLE of a stuffed pair; true when b was stored.
bool TFrameParser::Unstuff(std::uint8_t b) {
    if (b == DLE && PendingDle == 0) {
        PendingDle = DLE;
        return false;
    }
    // A byte after a lone DLE leaves the flag pending, as receivers have always been read.
    if (b == DLE) PendingDle = 0;
    Collected.push_back(static_cast<char>(b));
    return true;
}

// Empties the buffer before the packet is handed on, so that input nested inside its handling
// starts a fresh frame and this one is never handed on twice. b is never a frame start.
void TFrameParser::EndFrame(std::uint8_t b) {
    std::string frame;
    frame.swap(Collected);
    PendingDle = 0;
    State = TState::Idle;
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
    if (OnPacket) OnPacket(packet);
}
