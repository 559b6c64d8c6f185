#pragma once

// The host side of a conversation with the simulated receiver, for tests: frames the test's
// packets into the receiver and parses what comes back.
#include <string>
#include <vector>

#include "garmin/link/Framing.h"
#include "sim/SimReceiver.h"

inline std::string U16Data(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline TGarminPacket Command(std::uint16_t number) { return {Pid::CommandData, U16Data(number)}; }

class TSimHost {
public:
    explicit TSimHost(TSimReceiver& sim) : Sim(sim) {
        sim.OnOutput = [this](const std::string& bytes) {
            Bytes += bytes;
            Parser.ReceiveData(bytes);
        };
    }

    void Send(const TGarminPacket& packet) { Sim.Receive(BuildFrame(packet)); }

    // Sends the request and acknowledges everything the receiver sends until it stops;
    // returns the receiver's packets other than acknowledgements.
    std::vector<TGarminPacket> Converse(const TGarminPacket& request) {
        std::size_t next = Received.size();
        Send(request);
        std::vector<TGarminPacket> answer;
        for (; next < Received.size(); ++next) {
            const TGarminPacket p = Received[next];
            if (p.PacketId == Pid::Ack) continue;
            answer.push_back(p);
            Send(AckOf(p.PacketId));
        }
        return answer;
    }

    // Packets received since the last call, acknowledgements included.
    std::vector<TGarminPacket> TakeNew() {
        std::vector<TGarminPacket> fresh(Received.begin() + static_cast<std::ptrdiff_t>(Taken), Received.end());
        Taken = Received.size();
        return fresh;
    }

    TSimReceiver& Sim;
    std::vector<TGarminPacket> Received;
    std::string Bytes;

private:
    std::size_t Taken = 0;
    TFrameParser Parser{[this](const TGarminPacket& p) { Received.push_back(p); }};
};

inline std::vector<std::uint8_t> Ids(const std::vector<TGarminPacket>& packets) {
    std::vector<std::uint8_t> ids;
    for (const TGarminPacket& p : packets) ids.push_back(p.PacketId);
    return ids;
}
