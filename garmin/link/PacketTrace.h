#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "garmin/link/GarminPacket.h"

// A packet trace for bug reports: one line per packet, both ways,
// "SECONDS DIRECTION ID HEXDATA [NOTE]": seconds since the trace began with microseconds, ">"
// to the receiver or "<" from it, the packet id in decimal, the data in lower-case hex ("-"
// when there is none), and a note where the packet is not what it seems ("damaged").
class TPacketTrace {
public:
    // Seconds on a clock that never goes back.
    using TClock = std::function<double()>;

    explicit TPacketTrace(TClock clock = SteadySeconds);
    ~TPacketTrace();
    TPacketTrace(const TPacketTrace&) = delete;
    TPacketTrace& operator=(const TPacketTrace&) = delete;

    // Begins a trace into the file, replacing what it held; throws TFileError naming the file
    // and the reason when it cannot be written.
    void Open(const std::string& fileName);
    void Close();
    bool IsOpen() const { return File != nullptr; }

    // Tracing is a help, never a reason for a transfer to fail: a write that fails ends it.
    void Packet(char direction, const TGarminPacket& packet, const std::string& note = {});

    static double SteadySeconds();

private:
    TClock Clock;
    std::FILE* File = nullptr;
    double Start = 0.0;
};

// The line of one packet, without its end.
std::string TraceLine(double seconds, char direction, const TGarminPacket& packet, const std::string& note = {});
