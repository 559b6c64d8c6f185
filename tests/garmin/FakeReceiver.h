#pragma once

// A receiver played by the test: it acknowledges every packet from the PC, answers from the
// test's script, and hands its own packets to the engine one per step of the host's waiting
// (a step with nothing to deliver is a timer tick, a second by default). The line is logged in
// delivery order.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "garmin/FakeOperation.h"
#include "garmin/Garmin.h"
#include "garmin/MemoryChannel.h"
#include "garmin/link/Framing.h"
#include "garmin/link/SerialLink.h"

inline std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v)) + U16(static_cast<std::uint16_t>(v >> 16));
}

// "PC 254", "GPS 6/254", "PC 10/7": sender, id, and for ACK, command, records and transfer
// complete the number they carry.
inline std::string Describe(const char* side, const TGarminPacket& p) {
    std::string text = std::string(side) + " " + std::to_string(p.PacketId);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<std::uint8_t>(p.Data[i])); };
    if (p.PacketId == Pid::Ack && !p.Data.empty()) text += "/" + std::to_string(byte(0));
    const bool numbered = p.PacketId == Pid::CommandData || p.PacketId == Pid::Records || p.PacketId == Pid::XferCmplt;
    if (numbered && p.Data.size() >= 2) text += "/" + std::to_string(byte(0) | byte(1) << 8);
    return text;
}

class TFakeReceiver {
public:
    using TReply = std::function<std::vector<TGarminPacket>(const TGarminPacket& fromPc)>;

    TReply Reply;
    bool AckPackets = true;
    std::vector<TGarminPacket> FromPc;  // everything the PC sent, ACKs included
    std::vector<std::string> Log;       // both directions, as delivered
    std::int32_t TickMs = 1000;         // the time that passes in a step without a packet
    std::int64_t Now = 0;               // milliseconds passed in the ticks so far

    // tick is the host's tick of the engine on the other end of the line.
    TFakeReceiver(std::function<void(std::int32_t elapsed)> tick, TMemoryChannel& line, TFakeOperation& user)
        : Tick(std::move(tick)), Line(line) {
        line.OnWrite = [this](const std::string& frame) { Wire.ReceiveData(frame); };
        user.Step = [this] { Step(); };
    }
    TFakeReceiver(TGarmin& garmin, TMemoryChannel& line, TFakeOperation& user)
        : TFakeReceiver([&garmin](std::int32_t elapsed) { garmin.TimerTick(elapsed); }, line, user) {}

    void Send(const TGarminPacket& packet) { Outbox.push_back(packet); }
    void Send(const std::vector<TGarminPacket>& packets) {
        Outbox.insert(Outbox.end(), packets.begin(), packets.end());
    }
    bool Idle() const { return Outbox.empty(); }

    void Step() {
        if (Outbox.empty()) {
            Now += TickMs;
            Tick(TickMs);
            return;
        }
        const TGarminPacket packet = Outbox.front();
        Outbox.pop_front();
        Log.push_back(Describe("GPS", packet));
        Line.Deliver(BuildFrame(packet));
    }
    void DeliverAll() {
        while (!Outbox.empty()) Step();
    }

    // Packets the PC sent other than acknowledgements.
    std::vector<TGarminPacket> Sent() const {
        std::vector<TGarminPacket> sent;
        for (const TGarminPacket& p : FromPc)
            if (p.PacketId != Pid::Ack) sent.push_back(p);
        return sent;
    }
    std::vector<std::uint8_t> SentIds() const {
        std::vector<std::uint8_t> ids;
        for (const TGarminPacket& p : Sent()) ids.push_back(p.PacketId);
        return ids;
    }

private:
    void FromEngine(const TGarminPacket& packet) {
        FromPc.push_back(packet);
        Log.push_back(Describe("PC", packet));
        if (packet.PacketId == Pid::Ack || packet.PacketId == Pid::Nak) return;
        if (AckPackets) Send(AckOf(packet.PacketId));
        if (Reply) Send(Reply(packet));
    }

    std::function<void(std::int32_t elapsed)> Tick;
    TMemoryChannel& Line;
    std::deque<TGarminPacket> Outbox;
    TFrameParser Wire{[this](const TGarminPacket& p) { FromEngine(p); }};
};

// Product data of a receiver: id, version, description (zero-terminated).
inline TGarminPacket ProductData(std::uint16_t id, std::uint16_t version, const std::string& name) {
    return {Pid::ProductData, U16(id) + U16(version) + name + std::string(1, '\0')};
}

// A protocol array from tags such as "A100", "D108".
inline TGarminPacket ProtocolArray(const std::vector<std::string>& tags) {
    TGarminPacket p{Pid::ProtocolArray, ""};
    for (const std::string& tag : tags) {
        p.Data += tag[0];
        p.Data += U16(static_cast<std::uint16_t>(std::stoi(tag.substr(1))));
    }
    return p;
}

// The transfer complete of the transfer that the command started.
inline TGarminPacket TransferComplete(std::uint16_t command) { return {Pid::XferCmplt, U16(command)}; }

inline bool IsCommand(const TGarminPacket& p, std::uint16_t command) {
    return p.PacketId == Pid::CommandData && p.Data == U16(command);
}

// Answers a product request with the identity packets and a command with its packets.
inline TFakeReceiver::TReply AnswerWith(
    std::vector<TGarminPacket> identity,
    std::vector<std::pair<std::uint16_t, std::vector<TGarminPacket>>> commands = {}) {
    return [identity, commands](const TGarminPacket& p) -> std::vector<TGarminPacket> {
        if (p.PacketId == Pid::ProductRqst) return identity;
        for (const auto& [command, packets] : commands)
            if (IsCommand(p, command)) return packets;
        return {};
    };
}

// Runs one transfer as a host does: starts it and waits, step by step, until it ends or the user
// gives up waiting, which cancels it; a wait that fails cancels it too. `steps` counts the steps
// waited.
inline TTransferOutcome RunTransfer(TGarmin& garmin, TFakeOperation& user, const std::function<void()>& start,
                                    int& steps) {
    std::optional<TTransferOutcome> outcome;
    garmin.OnTransferEnd = [&outcome](TTransferOutcome ended) { outcome = ended; };
    steps = 0;
    try {
        start();
        for (; !outcome && steps < user.StepsBeforeCancel && user.Step; ++steps) user.Step();
    } catch (...) {
        garmin.Cancel("");
        garmin.OnTransferEnd = nullptr;
        throw;
    }
    if (!outcome) garmin.Cancel("");
    garmin.OnTransferEnd = nullptr;
    return outcome.value_or(TTransferOutcome::Cancelled);
}

// The engine on a line in memory with a scripted receiver and user; its transfers run to their
// end as a host runs them.
struct TEngineRig {
    TFakeOperation User;
    TMemoryChannel Line;
    TGarmin Garmin{std::make_unique<TSerialLink>(Line), User};
    TFakeReceiver Gps{Garmin, Line, User};

    // How the last transfer ended, and how many steps the host waited for it.
    std::optional<TTransferOutcome> Outcome;
    int StepsWaited = 0;

    TTransferOutcome Run(const std::function<void()>& start) {
        Outcome.reset();
        Outcome = RunTransfer(Garmin, User, start, StepsWaited);
        return *Outcome;
    }
    // It ended by itself (completed or not), not by a cancel.
    bool EndedByItself() const { return Outcome && *Outcome != TTransferOutcome::Cancelled; }
    TTransferOutcome DownloadWaypoints() {
        return Run([this] { Garmin.StartDownload(TRecordKind::Waypoint); });
    }
    TTransferOutcome DownloadRoutes() {
        return Run([this] { Garmin.StartDownload(TRecordKind::Route); });
    }
    TTransferOutcome DownloadTracks() {
        return Run([this] { Garmin.StartDownload(TRecordKind::Track); });
    }
    TTransferOutcome UploadWaypoints(std::span<const TGarminWaypoint> waypoints) {
        return Run([&] { Garmin.StartWaypointUpload(waypoints); });
    }
    TTransferOutcome UploadRoute(const std::string& name, const TGarminRoute& route) {
        return Run([&] { Garmin.StartRouteUpload(name, route); });
    }
    // How the rate change ended, for the user.
    std::string ChangeLineRate(std::int32_t baud) {
        Run([&] { Garmin.StartLineRateChange(baud); });
        return Garmin.LineRateNote();
    }
};
