#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The receiver's clock: its owner ticks it every SimTickMs milliseconds.
inline constexpr int SimTickMs = 10;

// What the simulated receiver says about itself and how it misbehaves.
struct TSimConfig {
    std::uint16_t ProductId = 73;
    std::uint16_t SoftwareVersion = 310;
    std::string Description = "Quillon simulated receiver";
    // Packet data of the Protocol_Array to announce; without it the product table decides.
    std::optional<std::string> ProtocolArray;

    // Own packets go out again after this many ticks without an acknowledgement...
    int ResendTicks = 2000 / SimTickMs;
    // ...and the transfer is abandoned after this many resends of one packet, as a unit
    // does when the host has gone away.
    int MaxResends = 10;
    // One NMEA sentence every this many ticks in NMEA mode.
    int NmeaTicks = 1000 / SimTickMs;
    // The rates it takes when the host asks for one, besides 9600; empty: it ignores the request.
    std::vector<std::int32_t> Rates{19200, 38400, 57600, 115200};
    // It switches to the rate it offered this many ticks after the host acknowledged the offer,
    // as a real unit does after its own short delay...
    int SwitchDelayTicks = 50 / SimTickMs;
    // ...and returns to 9600 when no ping came for this many ticks after it switched.
    int RateFallbackTicks = 2000 / SimTickMs;

    double CorruptRate = 0.0;         // per sent byte: probability of one flipped bit
    double PayloadCorruptRate = 0.0;  // the same for sent identifier, data and checksum bytes only
    double LoseRate = 0.0;            // per received packet: probability that it is never seen
    double LoseAckRate = 0.0;         // the same for received acknowledgements only
    double DollarRate = 0.0;          // per sent packet: probability that a "$" of line noise follows
    // The record at this place after the count of every download (1 the first, 0 none) goes out
    // cut to its first 3 bytes...
    int ShortRecord = 0;
    // ...or is counted but never sent.
    int DroppedRecord = 0;
    // The record at this place of a transfer either way (1 the first, 0 none), when it holds a
    // position, gets two bit flips that cancel in the checksum: sent so to the host, or kept so
    // of the host's...
    int CancellingFlips = 0;
    // ...in this many transfers, another pair of bits each time.
    int CancellingFlipsTimes = 1;
    bool Silent = false;
    bool Nmea = false;
    // A USB receiver: packets come and go whole (OnPacket, ReceivePacket), with no framing,
    // acknowledgement, resend or rate, and may hold more than 255 bytes.
    bool Usb = false;
    std::uint64_t Seed = 1;
};

// How the simulated USB receiver misbehaves.
struct TSimUsbFaults {
    // Vanishes (unplugged) once it has handed the host this many application packets; 0 never.
    int UnplugAfter = 0;
    // The kernel's garmin_gps driver holds its interface: claiming it fails as busy.
    bool KernelDriver = false;
    // Never answers Start Session (nor anything else).
    bool NoSession = false;
};
