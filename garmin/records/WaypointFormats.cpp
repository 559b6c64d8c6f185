/*
 * Builds and reads the waypoint records, one encoder and one decoder for each format. Many formats
 * are a D100 record of 58 bytes with fields added behind it, so their functions call the D100 one,
 * or one another, and then handle the bytes from offset 58 on. D108 and D109 share a body and the
 * strings after it. The fields carry no tags, so the order of the appends is the layout: a change
 * in an encoder must be matched in the offsets of its decoder.
 */
#include "garmin/records/WaypointFormats.h"

#include <string_view>

#include "base/QuillonError.h"
#include "garmin/link/Framing.h"
#include "garmin/records/CodePage1252.h"
#include "garmin/records/Conversions.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/RecordBytes.h"

namespace {

// Name 6, position 8, time 4 and comment 40 bytes.
constexpr std::size_t D100Size = 58;
// Four leading bytes and the 44 that AppendD108Body writes; D109 has four more for the time en
// route.
constexpr std::size_t D108Fixed = 48;
constexpr std::size_t D109Fixed = 52;

// The receiver's default colour and attribute bytes of D108 and D109.
constexpr std::uint8_t D108DefaultColor = 0xFF;
constexpr std::uint8_t D108Attributes = 0x60;
constexpr std::uint8_t D109DefaultColor = 0x1F;
constexpr std::uint8_t D109Attributes = 0x70;

// The first `room` bytes of text: zero-terminated strings must keep the record in one packet.
std::string_view Fit(const std::string& text, std::size_t room) { return std::string_view(text).substr(0, room); }

// Ties the name lengths in the header to the fixed sizes here: 54 is 48 + 6 and 58 is 52 + 6, the
// 6 being the zero bytes of the strings. Changing one side alone stops the build.
static_assert(D108NameLength == MaxPacketData - D108Fixed - 6 && D109NameLength == MaxPacketData - D109Fixed - 6);

// D108 and D109 from the symbol to the country code (D108 offsets 4..47).
void AppendD108Body(std::string& out, const TGarminWaypoint& w) {
    AppendU16(out, SymbolOr18(w.Symbol));
    AppendRepeated(out, 0x00, 6);
    // These runs fill offsets 6 to 23, which puts the position at 24, where DecodeD108Body reads
    // it; altitude follows at 32 and proximity at 40.
    AppendRepeated(out, 0xFF, 12);
    AppendPosition(out, w.Latitude, w.Longitude);
    AppendFloat(out, AltitudeOut(w.Altitude));
    AppendFloat(out, MissingValue);  // depth
    AppendFloat(out, ProximityOut(w.Proximity));
    AppendFixedText(out, "", 2);  // state
    AppendFixedText(out, "", 2);  // country code
}

// Identifier, comment and four empty strings, cut to fit after a fixed part of `fixed`
// bytes; the comment gives way first.
void AppendD108Strings(std::string& out, const TGarminWaypoint& w, std::size_t fixed) {
    const std::size_t room = MaxPacketData - fixed - 6;  // six zero bytes
    const std::string_view name = Fit(w.Name, room);
    AppendZeroTerminated(out, name);
    // The name is at most room bytes long, so the difference cannot wrap. With a room of 100, a
    // name of 90 leaves the comment 10 bytes, and a name of 100 or more leaves it none.
    AppendZeroTerminated(out, Fit(w.Comment, room - name.size()));
    AppendRepeated(out, 0x00, 4);  // facility, city, address, cross road
}

// Adds 4 + 60 + 1 + 1 = 66 bytes to the 58 of D100, which makes the 124 that DecodeD151 asks for.
// Only the class byte at the end differs between D151 and D152.
void AppendD151Extension(std::string& out, const TGarminWaypoint& w, std::uint8_t waypointClass) {
    AppendFloat(out, ProximityOut(w.Proximity));
    AppendFixedText(out, "", 60);  // facility, city, state, altitude, country code
    AppendU8(out, 0);
    AppendU8(out, waypointClass);
}

// The body starts at offset 4 in both formats, so the offsets here are fixed and only the start of
// the strings is passed in. The caller must have checked the fixed part.
void DecodeD108Body(const TRecordReader& r, std::size_t stringsAt, TGarminWaypoint& w) {
    w.Symbol = r.U16(4);
    r.Position(24, w.Latitude, w.Longitude);
    w.Altitude = AltitudeIn(r.Float(32));
    w.Proximity = ProximityIn(r.Float(40));
    w.Name = r.ZeroTerminated(stringsAt);
    // The comment starts behind the zero byte of the name. Where the data ends with the name, the
    // skip stops at the data's end and the comment comes out empty instead of raising an error.
    w.Comment = r.ZeroTerminated(r.SkipZeroTerminated(stringsAt));
}

}  // namespace

// Base of the D100 family: 58 bytes whatever the input, since both texts are cut or padded to
// their width. The encoders built on it rely on that for their offsets.
std::string EncodeD100(const TGarminWaypoint& w) {
    std::string out;
    AppendFixedText(out, UpperCase1252(w.Name), FixedNameLength);
    AppendPosition(out, w.Latitude, w.Longitude);
    AppendU32(out, DateTimeToGarminTime(w.Time));
    AppendFixedText(out, UpperCase1252(w.Comment), 40);
    return out;
}

std::string EncodeD101(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendFloat(out, ProximityOutD101(w.Proximity));
    // D101 has a single byte for the symbol where D102 has two, so the cast keeps the low byte.
    AppendU8(out, static_cast<std::uint8_t>(SymbolOr18(w.Symbol)));
    return out;
}

std::string EncodeD102(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendFloat(out, ProximityOut(w.Proximity));
    AppendU16(out, SymbolOr18(w.Symbol));
    return out;
}

std::string EncodeD103(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendU8(out, SymbolOr0(w.Symbol));
    AppendU8(out, static_cast<std::uint8_t>(w.Display));
    return out;
}

std::string EncodeD104(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendFloat(out, ProximityOut(w.Proximity));
    AppendU16(out, SymbolOr18(w.Symbol));
    AppendU8(out, DisplayOut(w.Display));
    return out;
}

std::string EncodeD105(const TGarminWaypoint& w) {
    std::string out;
    AppendPosition(out, w.Latitude, w.Longitude);
    AppendU16(out, SymbolOr18(w.Symbol));
    // The position, the symbol and the closing zero take the 11 bytes that D105NameLength leaves
    // free.
    AppendZeroTerminated(out, Fit(w.Name, D105NameLength));
    return out;
}

std::string EncodeD106(const TGarminWaypoint& w) {
    std::string out;
    AppendU8(out, 0);  // user waypoint
    // Together with the class byte this puts the position at offset 14 and the name at 24. The two
    // closing zeros complete the 26 bytes kept free by D106NameLength.
    AppendRepeated(out, 0x00, 13);
    AppendPosition(out, w.Latitude, w.Longitude);
    AppendU16(out, SymbolOr18(w.Symbol));
    AppendZeroTerminated(out, Fit(w.Name, D106NameLength));
    AppendZeroTerminated(out, "");  // link identifier
    return out;
}

std::string EncodeD107(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendU8(out, SymbolOr0(w.Symbol));
    AppendU8(out, static_cast<std::uint8_t>(w.Display));
    AppendFloat(out, ProximityOut(w.Proximity));
    AppendU8(out, 0);  // colour
    return out;
}

std::string EncodeD108(const TGarminWaypoint& w) {
    std::string out;
    AppendU8(out, 0);  // user waypoint
    AppendU8(out, D108DefaultColor);
    AppendU8(out, static_cast<std::uint8_t>(w.Display));
    AppendU8(out, D108Attributes);
    AppendD108Body(out, w);
    AppendD108Strings(out, w, D108Fixed);
    return out;
}

std::string EncodeD109(const TGarminWaypoint& w) {
    std::string out;
    AppendU8(out, 1);  // packet type
    AppendU8(out, 0);  // user waypoint
    // D109 packs the display mode into bits 5 and 6 above the five colour bits. Display 2 gives
    // 0x40 | 0x1F = 0x5F, and DecodeD109 gets 2 back from (0x5F >> 5) & 3.
    AppendU8(out, static_cast<std::uint8_t>(((w.Display & 3) << 5) | D109DefaultColor));
    AppendU8(out, D109Attributes);
    AppendD108Body(out, w);
    // These four bytes move the strings from offset 48 to 52, the one difference in layout after
    // the shared body.
    AppendU32(out, 0xFFFFFFFF);  // estimated time en route
    AppendD108Strings(out, w, D109Fixed);
    return out;
}

// Not built on D100: the class byte and country code come before the position, there is no time,
// and name and comment keep their case. The sum is 6 + 2 + 1 + 8 + 2 + 56 + 40 = 115 bytes, with
// the position at 9 and the comment at 75.
std::string EncodeD150(const TGarminWaypoint& w) {
    std::string out;
    AppendFixedText(out, w.Name, FixedNameLength);
    AppendFixedText(out, "", 2);  // country code
    AppendU8(out, 4);             // user waypoint
    AppendPosition(out, w.Latitude, w.Longitude);
    AppendU16(out, 0);             // altitude
    AppendFixedText(out, "", 56);  // city, state, facility name
    AppendFixedText(out, w.Comment, 40);
    return out;
}

std::string EncodeD151(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendD151Extension(out, w, 2);
    return out;
}

std::string EncodeD152(const TGarminWaypoint& w) {
    std::string out = EncodeD100(w);
    AppendD151Extension(out, w, 4);
    return out;
}

std::string EncodeD154(const TGarminWaypoint& w) {
    // D154 extends D152, not D151, and so carries class 4. The symbol lands at offset 124, and
    // D155 puts its display byte behind it at 126.
    std::string out = EncodeD152(w);
    AppendU16(out, SymbolOr18(w.Symbol));
    return out;
}

std::string EncodeD155(const TGarminWaypoint& w) {
    std::string out = EncodeD154(w);
    AppendU8(out, DisplayOut(w.Display));
    return out;
}

void DecodeD100(const TGarminPacket& packet, TGarminWaypoint& w) {
    const TRecordReader r(packet.Data);
    // Throws before the waypoint is touched. The decoders that start with this call inherit the
    // check and need to test only their own extension.
    if (!r.Holds(D100Size)) throw TQuillonError("Short Packet");
    w.Name = r.Trimmed(0, 6);
    r.Position(6, w.Latitude, w.Longitude);
    w.Time = GarminTimeToDateTime(static_cast<std::int32_t>(r.U32(14)));
    w.Comment = r.Trimmed(18, 40);
}

void DecodeD101(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD100(packet, w);
    const TRecordReader r(packet.Data);
    // A record that ends early keeps what DecodeD100 read, with proximity and symbol as the caller
    // preset them. 63 is 58 + 4 + 1.
    if (!r.Holds(63)) return;
    w.Proximity = ProximityIn(r.Float(58));
    w.Symbol = r.U8(62);
}

void DecodeD102(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD100(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(64)) return;
    w.Proximity = ProximityIn(r.Float(58));
    w.Symbol = r.U16(62);
}

void DecodeD103(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD100(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(60)) return;
    w.Symbol = r.U8(58);
    w.Display = r.U8(59);
}

void DecodeD104(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD100(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(65)) return;
    w.Proximity = ProximityIn(r.Float(58));
    w.Symbol = r.U16(62);
    w.Display = DisplayInD104(r.U8(64));
}

void DecodeD105(const TGarminPacket& packet, TGarminWaypoint& w) {
    const TRecordReader r(packet.Data);
    // Ten bytes are position and symbol; with exactly ten the name reads as empty.
    if (!r.Holds(10)) return;
    r.Position(0, w.Latitude, w.Longitude);
    w.Symbol = r.U16(8);
    w.Name = r.ZeroTerminated(10);
}

void DecodeD106(const TGarminPacket& packet, TGarminWaypoint& w) {
    const TRecordReader r(packet.Data);
    if (!r.Holds(24)) return;
    r.Position(14, w.Latitude, w.Longitude);
    w.Symbol = r.U16(22);
    w.Name = r.ZeroTerminated(24);
}

void DecodeD107(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD100(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(65)) return;
    w.Symbol = r.U8(58);
    w.Display = r.U8(59);
    // D107 has the proximity after symbol and display, not before them as D104 does. The 65 bytes
    // asked for include the colour byte at 64, which is not read.
    w.Proximity = ProximityIn(r.Float(60));
}

void DecodeD108(const TGarminPacket& packet, TGarminWaypoint& w) {
    const TRecordReader r(packet.Data);
    if (!r.Holds(D108Fixed)) return;
    w.Display = r.U8(2);
    DecodeD108Body(r, D108Fixed, w);
}

void DecodeD109(const TGarminPacket& packet, TGarminWaypoint& w) {
    const TRecordReader r(packet.Data);
    if (!r.Holds(D109Fixed)) return;
    w.Display = (r.U8(2) >> 5) & 3;
    DecodeD108Body(r, D109Fixed, w);
}

void DecodeD150(const TGarminPacket& packet, TGarminWaypoint& w) {
    const TRecordReader r(packet.Data);
    if (!r.Holds(115)) return;
    w.Name = r.Trimmed(0, 6);
    r.Position(9, w.Latitude, w.Longitude);
    w.Comment = r.Trimmed(75, 40);
}

void DecodeD151(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD100(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(124)) return;
    w.Proximity = ProximityIn(r.Float(58));
}

// The two differ only in the class byte, which DecodeD151 does not read.
void DecodeD152(const TGarminPacket& packet, TGarminWaypoint& w) { DecodeD151(packet, w); }

void DecodeD154(const TGarminPacket& packet, TGarminWaypoint& w) {
    // Each decoder of this chain tests its own length, 124, 126 and 127 bytes, so a record cut in
    // between still yields the fields of the shorter format.
    DecodeD151(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(126)) return;
    w.Symbol = r.U16(124);
}

void DecodeD155(const TGarminPacket& packet, TGarminWaypoint& w) {
    DecodeD154(packet, w);
    const TRecordReader r(packet.Data);
    if (!r.Holds(127)) return;
    w.Display = DisplayInD155(r.U8(126));
}
