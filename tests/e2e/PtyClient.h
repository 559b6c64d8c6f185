#pragma once

// A host on the simulator's pseudo-terminal, for the program's own tests.
#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "garmin/link/Framing.h"

class TPtyClient {
public:
    explicit TPtyClient(const std::string& path);
    ~TPtyClient();
    TPtyClient(const TPtyClient&) = delete;
    TPtyClient& operator=(const TPtyClient&) = delete;

    bool IsOpen() const { return Fd >= 0; }
    void Send(const TGarminPacket& packet);
    // The next packet from the receiver, or nothing when none came in time.
    std::optional<TGarminPacket> Next(std::chrono::milliseconds timeout);
    std::size_t BytesRead() const { return ReadCount; }

private:
    int Fd = -1;
    std::size_t ReadCount = 0;
    std::deque<TGarminPacket> Packets;
    TFrameParser Parser{[this](const TGarminPacket& p) { Packets.push_back(p); }};
};
