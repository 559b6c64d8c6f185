#pragma once

// A receiver that answers each packet from the host with packets of the test's choosing, on a
// pseudo-terminal of its own: for the faults that garmin-sim, sharing the host's codecs,
// never produces (a record the host cannot read).
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "garmin/link/GarPacket.h"
#include "sim/PtyLink.h"

class TScriptedReceiver {
public:
    using TScript = std::function<std::vector<TGarPacket>(const TGarPacket& fromHost)>;

    TScriptedReceiver(const std::string& linkPath, TScript script);
    ~TScriptedReceiver();
    TScriptedReceiver(const TScriptedReceiver&) = delete;
    TScriptedReceiver& operator=(const TScriptedReceiver&) = delete;

private:
    void Serve();

    TPtyLink Link;
    TScript Script;
    std::atomic<bool> Stop{false};
    std::thread Worker;
};

TGarPacket AckOf(std::uint8_t packetId);
std::string U16Data(std::uint16_t value);
