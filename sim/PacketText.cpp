/*
 * Formats a packet's number, data size and bytes for reading.
 */
#include "sim/PacketText.h"

#include <cstdio>

std::string PacketText(const TGarminPacket& packet) {
    std::string text = std::to_string(packet.PacketId) + " (" + std::to_string(packet.Data.size()) + "):";
    for (char c : packet.Data) {
        char hex[4];
        // Without the cast, a negative char would print as FFFFFFxx.
        std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(c));
        text += hex;
    }
    return text;
}
