#pragma once

#include <cstdint>
#include <string>

#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarminPacket.h"

// The built-in table: assigns all eight sets from the row of the product id whose version
// range holds the version, and returns true. An id outside the table changes nothing.
bool ProductCapabilities(std::uint16_t productId, std::uint16_t softwareVersion, TGarminCapabilities& capabilities);

// Stores the Product_Data fields, empties the eight sets and applies the table.
// Data under 4 bytes changes nothing and gives false.
bool ParseProductData(const TGarminPacket& packet, TProductData& product, TGarminCapabilities& capabilities);

// The status dialog's text: id, version and the description up to its first zero byte.
std::string ProductStatusMessage(const TProductData& product);
