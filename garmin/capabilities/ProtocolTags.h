#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "garmin/capabilities/GarminProtocols.h"

// The member named by a tag letter ('A' or 'D') and Garmin's number, if it is one.
std::optional<TGarminProtocol> ProtocolFromNumber(char letter, std::uint16_t number);
// The member named by a tag such as "D108" or "A201", if it is one.
std::optional<TGarminProtocol> ProtocolFromTag(std::string_view tag);
// "D108", "A201", ...; empty for a value that is no member.
std::string ProtocolTag(TGarminProtocol protocol);
