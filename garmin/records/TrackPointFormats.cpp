/*
 * Converts track points and track headers between the program's structures and the record layouts
 * named in the track protocol set. Both directions test the protocols in the same order of
 * preference, so a set naming several layouts is read and written alike. Times are local in the
 * record and UTC in the point, where 0.0 means that there is none.
 */
#include "garmin/records/TrackPointFormats.h"

#include "base/QuillonError.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/RecordBytes.h"

namespace {

// What a point without a time carries in its time field.
constexpr std::uint32_t NoTrackTime = 0xFFFFFFFF;
constexpr std::uint8_t DefaultTrackColor = 0xFF;

// Position and time lead both layouts; the flag closes each.
void DecodeCommon(const TRecordReader& r, std::size_t size, TGarminTrackPoint& point) {
    // Checks the whole layout before any field is read, so a short packet leaves the point as
    // DecodeTrackPoint cleared it.
    if (!r.Holds(size)) throw TQuillonError("Short Packet");
    r.Position(0, point.Latitude, point.Longitude);
    // The flag is the last byte, so its offset follows from the size: 12, 20 or 24.
    point.NewSegment = r.U8(size - 1) != 0;
    const std::uint32_t time = r.U32(8);
    point.Time = time == NoTrackTime ? 0.0 : LocalToUtc(GarminTimeToDateTime(static_cast<std::int32_t>(time)));
}

}  // namespace

void DecodeTrackPoint(const TGarminPacket& packet, TGarminTrackPoint& point, const TGarminProtocols& trackProtocols) {
    point = TGarminTrackPoint{};
    const TRecordReader r(packet.Data);
    if (trackProtocols.Contains(TGarminProtocol::D300)) {
        // 13 bytes are position (8), time (4) and flag (1). D301 adds altitude and depth for 21,
        // D302 a temperature for 25.
        DecodeCommon(r, 13, point);
        point.Altitude = MissingAltitude;
    } else if (trackProtocols.Contains(TGarminProtocol::D301)) {
        DecodeCommon(r, 21, point);
        point.Altitude = AltitudeIn(r.Float(12));
    } else if (trackProtocols.Contains(TGarminProtocol::D302)) {
        DecodeCommon(r, 25, point);
        point.Altitude = AltitudeIn(r.Float(12));
    }
}

std::string EncodeTrackPoint(const TGarminTrackPoint& point, const TGarminProtocols& trackProtocols) {
    std::string out;
    AppendPosition(out, point.Latitude, point.Longitude);
    AppendU32(out, point.Time == 0.0 ? NoTrackTime : DateTimeToGarminTime(UtcToLocal(point.Time)));
    // A set with none of the three layouts also comes here and gets the 21 bytes of D301.
    if (!trackProtocols.Contains(TGarminProtocol::D300)) {
        AppendFloat(out, AltitudeOut(point.Altitude));
        AppendFloat(out, MissingValue);  // depth
        // D301 wins where both are named, as in DecodeTrackPoint; a temperature written then would
        // move the flag from byte 20 to 24.
        if (!trackProtocols.Contains(TGarminProtocol::D301) && trackProtocols.Contains(TGarminProtocol::D302))
            AppendFloat(out, MissingValue);  // temperature
    }
    AppendU8(out, point.NewSegment ? 1 : 0);
    return out;
}

std::string EncodeTrackHeader(std::string_view name, std::uint16_t index, const TGarminProtocols& trackProtocols) {
    std::string out;
    if (!trackProtocols.Contains(TGarminProtocol::D310) && trackProtocols.Contains(TGarminProtocol::D311)) {
        AppendU16(out, index);
        return out;
    }
    AppendU8(out, 1);
    AppendU8(out, DefaultTrackColor);
    AppendZeroTerminated(out, name.substr(0, TrackNameLength));
    return out;
}

bool TrackHasHeader(const TGarminProtocols& trackProtocols) {
    return trackProtocols.Contains(TGarminProtocol::A301) || trackProtocols.Contains(TGarminProtocol::A302);
}
