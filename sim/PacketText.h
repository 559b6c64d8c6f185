#pragma once

#include <string>

#include "garmin/link/GarminPacket.h"

// "35 (58): 48 4F 4D ..." for the verbose log.
std::string PacketText(const TGarminPacket& packet);
