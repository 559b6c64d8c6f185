#include "garmin/capabilities/ProtocolArray.h"

#include "garmin/capabilities/ProtocolTags.h"
#include "garmin/records/RecordBytes.h"

namespace {

// The set of a protocol class (100, 200, ... 800); none for any other class.
TGarminProtocols* ClassSet(TGarminCapabilities& c, unsigned protocolClass) {
    switch (protocolClass) {
        case 100: return &c.WaypointProtocols;
        case 200: return &c.RouteProtocols;
        case 300: return &c.TrackProtocols;
        case 400: return &c.ProximityProtocols;
        case 500: return &c.AlmanacProtocols;
        case 600: return &c.DateTimeProtocols;
        case 700: return &c.PositionProtocols;
        case 800: return &c.PvtProtocols;
        default: return nullptr;
    }
}

}  // namespace

void ParseProtocolArray(const TGarminPacket& packet, TGarminCapabilities& capabilities) {
    constexpr std::size_t EntrySize = 3;
    const TRecordReader r(packet.Data);
    unsigned protocolClass = 0;
    for (std::size_t at = 0; r.Holds(at + EntrySize); at += EntrySize) {
        const char tag = static_cast<char>(r.U8(at));
        const std::uint16_t number = r.U16(at + 1);
        // An unknown A number still sets the class for the entries after it; tags other
        // than A and D name no member and leave the class alone.
        if (tag == 'A') protocolClass = number / 100u * 100u;
        TGarminProtocols* set = ClassSet(capabilities, protocolClass);
        const std::optional<TGarminProtocol> member = ProtocolFromNumber(tag, number);
        if (set != nullptr && member) set->Include(*member);
    }
}
