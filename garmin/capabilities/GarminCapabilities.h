#pragma once

#include <cstdint>
#include <string>

#include "garmin/capabilities/GarminProtocols.h"

// The eight capability sets, one per protocol class.
struct TGarminCapabilities {
    TGarminProtocols WaypointProtocols;
    TGarminProtocols RouteProtocols;
    TGarminProtocols TrackProtocols;
    TGarminProtocols ProximityProtocols;
    TGarminProtocols AlmanacProtocols;
    TGarminProtocols DateTimeProtocols;
    TGarminProtocols PositionProtocols;
    TGarminProtocols PvtProtocols;

    bool AllEmpty() const {
        return WaypointProtocols.Empty() && RouteProtocols.Empty() && TrackProtocols.Empty() &&
               ProximityProtocols.Empty() && AlmanacProtocols.Empty() && DateTimeProtocols.Empty() &&
               PositionProtocols.Empty() && PvtProtocols.Empty();
    }
    bool operator==(const TGarminCapabilities&) const = default;
};

// What a Product_Data packet names.
struct TProductData {
    std::uint16_t ProductID = 0;
    std::uint16_t SoftwareVersion = 0;
    std::string ProductDescription;  // all bytes from offset 4, zero bytes included
};
