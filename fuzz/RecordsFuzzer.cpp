// Waypoint and track point codecs on arbitrary bytes.
//
// Input: one byte that picks a waypoint protocol set (low and high nibble each name one of the
// fifteen formats, 15 none), then the bytes of one record. The same bytes also make a waypoint
// for every encoder: name and comment lengths (16 bits each, up to 511), their bytes, then
// latitude, longitude and time (double), altitude and proximity (float), symbol and display
// (int32), raw and little-endian; missing bytes count as zero.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "base/QuillonError.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/link/Framing.h"
#include "garmin/records/TrackPointFormats.h"

namespace {

using P = TGarminProtocol;

constexpr int WaypointFormatCount = 15;

// D100 ... D109, D150 ... D155 have consecutive ordinals.
TGarminProtocol WaypointFormat(int index) { return static_cast<TGarminProtocol>(static_cast<int>(P::D100) + index); }

TGarminProtocols ProtocolSet(std::uint8_t selector) {
    TGarminProtocols set;
    for (int index : {selector & 0x0F, selector >> 4})
        if (index < WaypointFormatCount) set.Include(WaypointFormat(index));
    return set;
}

class TInputBytes {
public:
    explicit TInputBytes(std::string_view bytes) : Rest(bytes) {}

    std::string_view Take(std::size_t n) {
        const std::string_view piece = Rest.substr(0, n);
        Rest.remove_prefix(piece.size());
        return piece;
    }
    template <class T>
    T Value() {
        T value{};
        const std::string_view raw = Take(sizeof value);
        std::memcpy(&value, raw.data(), raw.size());
        return value;
    }
    std::string Text() { return std::string(Take(Value<std::uint16_t>() % 512)); }

private:
    std::string_view Rest;
};

TGarminWaypoint WaypointFrom(std::string_view bytes) {
    TInputBytes in(bytes);
    TGarminWaypoint w;
    w.Name = in.Text();
    w.Comment = in.Text();
    w.Latitude = in.Value<double>();
    w.Longitude = in.Value<double>();
    w.Time = in.Value<double>();
    w.Altitude = in.Value<float>();
    w.Proximity = in.Value<float>();
    w.Symbol = in.Value<std::int32_t>();
    w.Display = in.Value<std::int32_t>();
    return w;
}

void DecodeAll(const TGarminPacket& packet, std::uint8_t selector) {
    for (int index = 0; index < WaypointFormatCount; ++index) {
        TGarminWaypoint w;
        try {
            DecodeWaypoint(packet, w, {WaypointFormat(index)});
        } catch (const TQuillonError&) {}
    }
    try {
        TGarminWaypoint w;
        DecodeWaypoint(packet, w, ProtocolSet(selector));
    } catch (const TQuillonError&) {}
    for (const TGarminProtocols& track : {TGarminProtocols{}, TGarminProtocols{P::D300}, TGarminProtocols{P::D301},
                                          TGarminProtocols{P::D300, P::D301}}) {
        TGarminTrackPoint point;
        try {
            DecodeTrackPoint(packet, point, track);
        } catch (const TQuillonError&) {}
    }
}

// What a format's decoder reads back from its encoder's record. The record fits one packet,
// and the decoder takes it.
TGarminWaypoint RoundTrip(const TGarminWaypoint& waypoint, const TGarminProtocols& format, std::string& record) {
    record = EncodeWaypoint(waypoint, format);
    FuzzRequire(record.size() <= MaxPacketData, "an encoded record fits one packet");
    const TGarminPacket packet{Pid::WptData, record};
    BuildFrame(packet);
    TGarminWaypoint back;
    try {
        DecodeWaypoint(packet, back, format);
    } catch (const TQuillonError&) {
        FuzzRequire(false, "a format's decoder takes its encoder's record");
    }
    return back;
}

// The first round trip may change what the format cannot carry (zero bytes in names, blanks,
// cut texts, values out of range); a second one changes nothing more.
void EncodeAll(const TGarminWaypoint& waypoint, std::uint8_t selector) {
    for (int index = 0; index < WaypointFormatCount; ++index) {
        const TGarminProtocols format{WaypointFormat(index)};
        std::string first, second, third;
        const TGarminWaypoint once = RoundTrip(waypoint, format, first);
        const TGarminWaypoint twice = RoundTrip(once, format, second);
        RoundTrip(twice, format, third);
        FuzzRequire(second == third, "a record is stable after one round trip");
    }
    try {
        EncodeWaypoint(waypoint, ProtocolSet(selector));
    } catch (const TQuillonError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    DecodeAll({Pid::WptData, std::string(bytes.substr(0, MaxPacketData))}, data[0]);
    EncodeAll(WaypointFrom(bytes), data[0]);
    return 0;
}
