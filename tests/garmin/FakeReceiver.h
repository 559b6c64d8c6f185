#pragma once

// A receiver played by the test: it acknowledges every packet from the PC, answers from the
// test's script, and hands its own packets to the engine one per step of the modal wait
// (a step with nothing to deliver is a timer tick). The line is logged in delivery order.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "garmin/FakeTransferUi.h"
#include "garmin/Garmin.h"
#include "garmin/link/Framing.h"

inline std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v)) + U16(static_cast<std::uint16_t>(v >> 16));
}

// "PC 254", "GPS 6/254", "PC 10/7": sender, id, and for ACK, command, records and transfer
// complete the number they carry.
inline std::string Describe(const char* side, const TGarPacket& p) {
    std::string text = std::string(side) + " " + std::to_string(p.PacketId);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<std::uint8_t>(p.Data[i])); };
    if (p.PacketId == Pid::Ack && !p.Data.empty()) text += "/" + std::to_string(byte(0));
    const bool numbered = p.PacketId == Pid::CommandData || p.PacketId == Pid::Records || p.PacketId == Pid::XferCmplt;
    if (numbered && p.Data.size() >= 2) text += "/" + std::to_string(byte(0) | byte(1) << 8);
    return text;
}

class TFakeReceiver {
public:
    using TReply = std::function<std::vector<TGarPacket>(const TGarPacket& fromPc)>;

    TReply Reply;
    bool AckPackets = true;
    std::vector<TGarPacket> FromPc;  // everything the PC sent, ACKs included
    std::vector<std::string> Line;   // both directions, as delivered

    TFakeReceiver(TGarmin& garmin, TFakeUi& ui) : Garmin(garmin) {
        garmin.OnTx = [this](TGarmin&, const std::string& frame) { Wire.ReceiveData(frame); };
        ui.Step = [this] { Step(); };
    }

    void Send(const TGarPacket& packet) { Outbox.push_back(packet); }
    void Send(const std::vector<TGarPacket>& packets) { Outbox.insert(Outbox.end(), packets.begin(), packets.end()); }
    bool Idle() const { return Outbox.empty(); }

    void Step() {
        if (Outbox.empty()) {
            Garmin.TimerTick();
            return;
        }
        const TGarPacket packet = Outbox.front();
        Outbox.pop_front();
        Line.push_back(Describe("GPS", packet));
        Garmin.ReceiveData(BuildFrame(packet));
    }
    void DeliverAll() {
        while (!Outbox.empty()) Step();
    }

    // Packets the PC sent other than acknowledgements.
    std::vector<TGarPacket> Sent() const {
        std::vector<TGarPacket> sent;
        for (const TGarPacket& p : FromPc)
            if (p.PacketId != Pid::Ack) sent.push_back(p);
        return sent;
    }
    std::vector<std::uint8_t> SentIds() const {
        std::vector<std::uint8_t> ids;
        for (const TGarPacket& p : Sent()) ids.push_back(p.PacketId);
        return ids;
    }

private:
    void FromEngine(const TGarPacket& packet) {
        FromPc.push_back(packet);
        Line.push_back(Describe("PC", packet));
        if (packet.PacketId == Pid::Ack || packet.PacketId == Pid::Nak) return;
        if (AckPackets) Send(TGarPacket{Pid::Ack, std::string{static_cast<char>(packet.PacketId), '\0'}});
        if (Reply) Send(Reply(packet));
    }

    TGarmin& Garmin;
    std::deque<TGarPacket> Outbox;
    TFrameParser Wire{[this](const TGarPacket& p) { FromEngine(p); }};
};

// Product data of a receiver: id, version, description (zero-terminated).
inline TGarPacket ProductData(std::uint16_t id, std::uint16_t version, const std::string& name) {
    return {Pid::ProductData, U16(id) + U16(version) + name + std::string(1, '\0')};
}

// A protocol array from tags such as "A100", "D108".
inline TGarPacket ProtocolArray(const std::vector<std::string>& tags) {
    TGarPacket p{Pid::ProtocolArray, ""};
    for (const std::string& tag : tags) {
        p.Data += tag[0];
        p.Data += U16(static_cast<std::uint16_t>(std::stoi(tag.substr(1))));
    }
    return p;
}

// The transfer complete of the transfer that the command started.
inline TGarPacket TransferComplete(std::uint16_t command) { return {Pid::XferCmplt, U16(command)}; }

inline bool IsCommand(const TGarPacket& p, std::uint16_t command) {
    return p.PacketId == Pid::CommandData && p.Data == U16(command);
}

// Answers a product request with the identity packets and a command with its packets.
inline TFakeReceiver::TReply AnswerWith(std::vector<TGarPacket> identity,
                                        std::vector<std::pair<std::uint16_t, std::vector<TGarPacket>>> commands = {}) {
    return [identity, commands](const TGarPacket& p) -> std::vector<TGarPacket> {
        if (p.PacketId == Pid::ProductRqst) return identity;
        for (const auto& [command, packets] : commands)
            if (IsCommand(p, command)) return packets;
        return {};
    };
}
