#pragma once

#include <string>

#include "garmin/link/Framing.h"
#include "garmin/link/GarminPacket.h"
#include "garmin/records/GarminRecords.h"

// The fifteen waypoint record formats. Encoders return the packet data and never fail.
// Decoders overwrite only the fields their format holds; the caller presets the rest.
// The D100-based decoders raise TQuillonError("Short Packet") below 58 bytes and skip an
// extension the data does not reach; D105, D106, D108, D109 and D150 leave the waypoint
// as preset when the data does not hold their fixed part.

// The longest name each format sends: the fixed field of D100-D104, D107 and D150-D155, or what
// one packet leaves of its room beside the rest of the record and the strings' zero bytes.
inline constexpr std::size_t FixedNameLength = 6;
inline constexpr std::size_t D105NameLength = MaxPacketData - 11;
inline constexpr std::size_t D106NameLength = MaxPacketData - 26;
inline constexpr std::size_t D108NameLength = MaxPacketData - 54;
inline constexpr std::size_t D109NameLength = MaxPacketData - 58;

std::string EncodeD100(const TGarminWaypoint& waypoint);
std::string EncodeD101(const TGarminWaypoint& waypoint);
std::string EncodeD102(const TGarminWaypoint& waypoint);
std::string EncodeD103(const TGarminWaypoint& waypoint);
std::string EncodeD104(const TGarminWaypoint& waypoint);
std::string EncodeD105(const TGarminWaypoint& waypoint);
std::string EncodeD106(const TGarminWaypoint& waypoint);
std::string EncodeD107(const TGarminWaypoint& waypoint);
std::string EncodeD108(const TGarminWaypoint& waypoint);
std::string EncodeD109(const TGarminWaypoint& waypoint);
std::string EncodeD150(const TGarminWaypoint& waypoint);
std::string EncodeD151(const TGarminWaypoint& waypoint);
std::string EncodeD152(const TGarminWaypoint& waypoint);
std::string EncodeD154(const TGarminWaypoint& waypoint);
std::string EncodeD155(const TGarminWaypoint& waypoint);

void DecodeD100(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD101(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD102(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD103(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD104(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD105(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD106(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD107(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD108(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD109(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD150(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD151(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD152(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD154(const TGarminPacket& packet, TGarminWaypoint& waypoint);
void DecodeD155(const TGarminPacket& packet, TGarminWaypoint& waypoint);
