/*
 * Plays the receiver on a thread of its own: bytes read from the pseudo-terminal go through a
 * frame parser, whose callback asks the script for answers and writes each one back as a frame.
 */
#include "ScriptedReceiver.h"

#include <poll.h>
#include <unistd.h>

#include "garmin/link/Framing.h"

// The thread starts last because Worker is the last member declared; Serve uses Link, Script and
// Stop at once.
TScriptedReceiver::TScriptedReceiver(const std::string& linkPath, TScript script)
    : Link(linkPath), Script(std::move(script)), Worker([this] { Serve(); }) {}

TScriptedReceiver::~TScriptedReceiver() {
    Stop = true;
    Worker.join();
}

void TScriptedReceiver::Serve() {
    TFrameParser parser([this](const TGarPacket& packet) {
        for (const TGarPacket& answer : Script(packet)) {
            const std::string frame = BuildFrame(answer);
            if (write(Link.MasterFd(), frame.data(), frame.size()) < 0) return;
        }
    });
    char buffer[512];
    while (!Stop) {
        pollfd p{Link.MasterFd(), POLLIN, 0};
        // The 20 ms limit lets the loop look at Stop again while the host is silent, so the
        // destructor's join returns.
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = read(Link.MasterFd(), buffer, sizeof buffer);
        if (n > 0) parser.ReceiveData(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
}

TGarPacket AckOf(std::uint8_t packetId) { return {Pid::Ack, std::string{static_cast<char>(packetId), '\0'}}; }

// Low byte first: 300 (0x012C) becomes 2C 01.
std::string U16Data(std::uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
