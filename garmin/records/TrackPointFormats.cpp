#include "garmin/records/TrackPointFormats.h"

#include "base/QuillonError.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/RecordBytes.h"

namespace {

// Position and time lead both layouts; the flag closes each.
void DecodeCommon(const TRecordReader& r, std::size_t size, TGarminTrackPoint& point) {
    if (!r.Holds(size)) throw TQuillonError("Short Packet");
    r.Position(0, point.Latitude, point.Longitude);
    point.NewSegment = r.U8(size - 1) != 0;
    point.Time = LocalToUtc(GarminTimeToDateTime(static_cast<std::int32_t>(r.U32(8))));
}

}  // namespace

void DecodeTrackPoint(const TGarminPacket& packet, TGarminTrackPoint& point, const TGarminProtocols& trackProtocols) {
    point = TGarminTrackPoint{};
    const TRecordReader r(packet.Data);
    if (trackProtocols.Contains(TGarminProtocol::D300)) {
        DecodeCommon(r, 13, point);
        point.Altitude = MissingAltitude;
    } else if (trackProtocols.Contains(TGarminProtocol::D301)) {
        DecodeCommon(r, 21, point);
        point.Altitude = AltitudeIn(r.Float(12));
    }
}
