/*
 * Encodes track headers and track points in the layout that the receiver's protocol set calls for,
 * turning the data set's markers for unknown values into those of the records.
 */
#include "sim/ReceiverRecords.h"

#include "garmin/link/Framing.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/RecordBytes.h"

std::string EncodeTrackHeader(const TSimTrack& track, std::uint16_t index, const TGarminProtocols& trackProtocols) {
    std::string out;
    // This header is the index alone, used only when D310 is absent.
    if (!trackProtocols.Contains(TGarminProtocol::D310) && trackProtocols.Contains(TGarminProtocol::D311)) {
        AppendU16(out, index);
        return out;
    }
    AppendU8(out, track.Display ? 1 : 0);
    AppendU8(out, track.Color);
    // The 3 bytes kept free are display, color and the terminating zero.
    AppendZeroTerminated(out, std::string_view(track.Name).substr(0, MaxPacketData - 3));
    return out;
}

std::string EncodeTrackPoint(const TGarminTrackPoint& point, bool newSegment, const TGarminProtocols& trackProtocols) {
    std::string out;
    AppendPosition(out, point.Latitude, point.Longitude);
    AppendU32(out, point.Time == 0.0 ? 0 : DateTimeToGarminTime(point.Time));
    // D300 has neither altitude nor depth. Without it, altitude and depth are written, and
    // temperature follows only if D302 is there and D301 is not.
    if (!trackProtocols.Contains(TGarminProtocol::D300)) {
        AppendFloat(out, point.Altitude == MissingAltitude ? MissingValue : point.Altitude);
        AppendFloat(out, MissingValue);  // depth
        if (!trackProtocols.Contains(TGarminProtocol::D301) && trackProtocols.Contains(TGarminProtocol::D302))
            AppendFloat(out, MissingValue);  // temperature
    }
    AppendU8(out, newSegment ? 1 : 0);
    return out;
}
