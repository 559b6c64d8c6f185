/*
 * Formats packets as text lines and appends them to a file that is open only between Open and
 * Close; while it is closed, Packet returns at once.
 */
#include "garmin/link/PacketTrace.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include "base/FileError.h"

// For example, 1.5 seconds, '>', id 10 and the data bytes 7 and 0 give "1.500000 > 10 0700".
std::string TraceLine(double seconds, char direction, const TGarminPacket& packet, const std::string& note) {
    static constexpr char Digits[] = "0123456789abcdef";
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", seconds);
    std::string line = std::string(time) + ' ' + direction + ' ' + std::to_string(packet.PacketId) + ' ';
    if (packet.Data.empty()) line += '-';
    for (const char c : packet.Data) {
        // A negative char would otherwise shift to a negative index into Digits.
        const auto byte = static_cast<unsigned char>(c);
        line += Digits[byte >> 4];
        line += Digits[byte & 0x0F];
    }
    if (!note.empty()) line += ' ' + note;
    return line;
}

TPacketTrace::TPacketTrace(TClock clock) : Clock(std::move(clock)) {}

TPacketTrace::~TPacketTrace() { Close(); }

double TPacketTrace::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TPacketTrace::Open(const std::string& fileName) {
    Close();
    File = std::fopen(fileName.c_str(), "wb");
    if (!File) throw TFileError(TFileAction::Create, fileName, std::generic_category().message(errno));
    Start = Clock();
}

void TPacketTrace::Close() {
    // The null check and the reset let Open, a failed write and the destructor each call this
    // without closing twice.
    if (File) std::fclose(File);
    File = nullptr;
}

void TPacketTrace::Packet(char direction, const TGarminPacket& packet, const std::string& note) {
    if (!File) return;
    const std::string line = TraceLine(Clock() - Start, direction, packet, note) + '\n';
    // Flushed line by line, so the packets before a crash are already out of the program's buffer.
    if (std::fwrite(line.data(), 1, line.size(), File) != line.size() || std::fflush(File) != 0) Close();
}
