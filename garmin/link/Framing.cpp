#include "garmin/link/Framing.h"

#include <algorithm>
#include <cstring>

#include "base/QuillonError.h"

namespace {

constexpr std::uint8_t TextStart = '$';
constexpr std::uint8_t TextEnd = '\n';

void AppendStuffed(std::string& out, std::uint8_t b) {
    out.push_back(static_cast<char>(b));
    if (b == DLE) out.push_back(static_cast<char>(DLE));
}

// How many bytes come before the first stop byte; all of them when there is none.
std::size_t LengthBefore(std::string_view bytes, std::uint8_t stop) {
    const void* at = std::memchr(bytes.data(), stop, bytes.size());
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data()) : bytes.size();
}

std::size_t LengthBefore(std::string_view bytes, std::uint8_t stop, std::uint8_t other) {
    const auto at = std::find_if(bytes.begin(), bytes.end(), [&](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b == stop || b == other;
    });
    return static_cast<std::size_t>(at - bytes.begin());
}

}  // namespace

std::uint8_t Checksum(const TGarminPacket& packet) {
    auto sum = static_cast<std::uint8_t>(packet.PacketId + packet.Data.size());
    for (char c : packet.Data) sum += static_cast<std::uint8_t>(c);
    return static_cast<std::uint8_t>(-sum);
}

std::string BuildFrame(const TGarminPacket& packet) { return BuildFrame(packet, Checksum(packet)); }

std::string BuildFrame(const TGarminPacket& packet, std::uint8_t checksum) {
    const std::size_t n = packet.Data.size();
    if (n > MaxPacketData)
        throw TQuillonError("Packet " + std::to_string(packet.PacketId) + " has " + std::to_string(n) +
                            " data bytes; a packet holds at most 255");

    std::string frame;
    frame.reserve(2 * n + 8);
    frame.push_back(static_cast<char>(DLE));
    frame.push_back(static_cast<char>(packet.PacketId));
    AppendStuffed(frame, static_cast<std::uint8_t>(n));
    for (char c : packet.Data) AppendStuffed(frame, static_cast<std::uint8_t>(c));
    AppendStuffed(frame, checksum);
    frame.push_back(static_cast<char>(DLE));
    frame.push_back(static_cast<char>(ETX));
    return frame;
}

void TFrameParser::ReceiveData(std::string_view bytes) { Scan(bytes, Position); }

// position is that of the next byte, counted on as they are taken: before a byte goes in, since
// input nested inside a handler comes after it on the line.
void TFrameParser::Scan(std::string_view bytes, std::uint64_t& position) {
    while (!bytes.empty()) {
        const std::size_t quiet = TakeQuietRun(bytes);
        position += quiet;
        bytes.remove_prefix(quiet);
        if (bytes.empty()) return;
        ReceiveByte(static_cast<std::uint8_t>(bytes.front()), position++);
        bytes.remove_prefix(1);
    }
}

// Takes the leading bytes that change nothing but the collected data, all at once: data bytes
// up to the next DLE, or what is dropped while idle or in text. Returns how many it took.
std::size_t TFrameParser::TakeQuietRun(std::string_view bytes) {
    switch (State) {
        case TState::Idle: return LengthBefore(bytes, DLE, TextStart);
        case TState::Text: return LengthBefore(bytes, DLE, TextEnd);
        case TState::Data: return PendingDle == 0 ? TakeData(bytes.substr(0, DataLeft)) : 0;
        default: return 0;
    }
}

std::size_t TFrameParser::TakeData(std::string_view bytes) {
    const std::string_view run = bytes.substr(0, LengthBefore(bytes, DLE));
    Collected.append(run);
    Received.append(run);
    DataLeft -= run.size();
    if (DataLeft == 0) State = TState::Checksum;
    return run.size();
}

void TFrameParser::Clear() {
    Collected.clear();
    Received.clear();
    PendingDle = 0;
    State = TState::Idle;
}

void TFrameParser::ReceiveByte(std::uint8_t b, std::uint64_t position) {
    if (State != TState::Idle && State != TState::Text) Received.push_back(static_cast<char>(b));
    switch (State) {
        case TState::Idle:
            if (b == DLE) {
                StartFrame(position);
            } else if (b == TextStart) {
                Collected.assign(1, static_cast<char>(TextStart));
                State = TState::Text;
            }
            return;
        case TState::Text:
            if (b == DLE)
                StartFrame(position);
            else if (b == TextEnd)
                Clear();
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
        case TState::ClosingDle:
            if (b != DLE) return DropFrame(false);
            Collected.push_back(static_cast<char>(b));
            State = TState::Etx;
            return;
        case TState::Etx: EndFrame(b, position); return;
    }
}

void TFrameParser::StartFrame(std::uint64_t position) {
    Collected.assign(1, static_cast<char>(DLE));
    Received.assign(1, static_cast<char>(DLE));
    FrameStart = position;
    PendingDle = 0;
    State = TState::Id;
}

// Stores b unless it is the first DLE of a stuffed pair; true when b was stored. A DLE
// followed by anything but a DLE is no part of a good frame: it may be the next frame's start.
bool TFrameParser::Unstuff(std::uint8_t b) {
    if (PendingDle == 0 && b == DLE) {
        PendingDle = DLE;
        return false;
    }
    if (PendingDle != 0 && b != DLE) {
        DropFrame(false);
        return false;
    }
    PendingDle = 0;
    Collected.push_back(static_cast<char>(b));
    return true;
}

// Empties the parser before the packet is handed on, so that input nested inside its handling
// starts afresh and this frame is never handed on twice.
void TFrameParser::EndFrame(std::uint8_t b, std::uint64_t position) {
    if (b != ETX) return DropFrame(false);
    if (!ChecksumMatches()) return DropFrame(true);
    GoodEnd = position + 1;
    TGarminPacket packet;
    packet.PacketId = static_cast<std::uint8_t>(Collected[1]);
    packet.Data = Collected.substr(3, static_cast<std::uint8_t>(Collected[2]));
    Clear();
    if (OnPacket) OnPacket(packet);
}

bool TFrameParser::ChecksumMatches() const {
    const std::size_t s = static_cast<std::uint8_t>(Collected[2]);
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < s + 4; ++i) sum += static_cast<std::uint8_t>(Collected[i]);
    return sum == 0;
}

// The failed frame goes, and the bytes after its first DLE are scanned again (they follow each
// other on the line from FrameStart on): a damaged or cut frame takes no good one with it. A
// frame that the line brought whole with a wrong checksum is reported; one that starts among the
// bytes of such a frame is no packet the receiver sent, and a second report would make it send
// its packet twice.
void TFrameParser::DropFrame(bool damaged) {
    const auto packetId = static_cast<std::uint8_t>(Collected[1]);
    const std::uint64_t start = FrameStart;
    const std::string again = Received;
    std::uint64_t position = start + 1;
    const bool report = damaged && start >= DamagedUntil;
    if (report) DamagedUntil = start + again.size();
    Clear();
    if (report && OnDamaged) OnDamaged(packetId);
    Scan(std::string_view(again).substr(1), position);
}
