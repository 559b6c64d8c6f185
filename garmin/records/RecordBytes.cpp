/*
 * Appends numbers and text to a byte string and reads them back at given offsets. The 32-bit,
 * float and position writers all pass down to the single-byte writer, so the byte order is settled
 * in one place. On the reading side every access goes through Field, directly or by way of U8 and
 * U16, and that is where bounds are checked. The reader keeps a view, not a copy, so the bytes
 * behind it must outlive it.
 */
#include "garmin/records/RecordBytes.h"

#include <algorithm>
#include <bit>

#include "base/QuillonError.h"
#include "garmin/records/Conversions.h"

void AppendU8(std::string& out, std::uint8_t value) { out.push_back(static_cast<char>(value)); }

void AppendU16(std::string& out, std::uint16_t value) {
    // The low byte goes first: 0x1234 is appended as 34 12, and AppendU32 orders its two halves
    // the same way.
    AppendU8(out, static_cast<std::uint8_t>(value));
    AppendU8(out, static_cast<std::uint8_t>(value >> 8));
}

void AppendU32(std::string& out, std::uint32_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendFloat(std::string& out, float value) { AppendU32(out, std::bit_cast<std::uint32_t>(value)); }

void AppendPosition(std::string& out, double latitude, double longitude) {
    AppendU32(out, static_cast<std::uint32_t>(DegreesToSemicircles(latitude)));
    AppendU32(out, static_cast<std::uint32_t>(DegreesToSemicircles(longitude)));
}

void AppendRepeated(std::string& out, std::uint8_t value, std::size_t count) {
    out.append(count, static_cast<char>(value));
}

void AppendFixedText(std::string& out, std::string_view text, std::size_t width) {
    // substr stops at the end of a shorter text, so kept is at most width bytes and the
    // subtraction below cannot wrap. An empty text yields width blanks.
    const std::string_view kept = text.substr(0, width);
    out.append(kept);
    AppendRepeated(out, ' ', width - kept.size());
}

void AppendZeroTerminated(std::string& out, std::string_view text) {
    out.append(text);
    AppendU8(out, 0);
}

std::string_view TRecordReader::Field(std::size_t offset, std::size_t width) const {
    // The subtraction runs only once offset is known to lie inside the data, so it cannot wrap;
    // testing offset + width instead could overflow for huge values.
    if (offset > Data.size() || width > Data.size() - offset) throw TQuillonError("Short Packet");
    return Data.substr(offset, width);
}

std::uint8_t TRecordReader::U8(std::size_t offset) const { return static_cast<std::uint8_t>(Field(offset, 1)[0]); }

std::uint16_t TRecordReader::U16(std::size_t offset) const {
    const std::string_view f = Field(offset, 2);
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(f[0]) | static_cast<std::uint8_t>(f[1]) << 8);
}

std::uint32_t TRecordReader::U32(std::size_t offset) const {
    Field(offset, 4);
    return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
}

float TRecordReader::Float(std::size_t offset) const { return std::bit_cast<float>(U32(offset)); }

void TRecordReader::Position(std::size_t offset, double& latitude, double& longitude) const {
    // Checks all eight bytes first, so a short record throws before latitude is overwritten and
    // the caller never gets half a position.
    Field(offset, 8);
    latitude = SemicirclesToDegrees(static_cast<std::int32_t>(U32(offset)));
    longitude = SemicirclesToDegrees(static_cast<std::int32_t>(U32(offset + 4)));
}

std::string TRecordReader::Trimmed(std::size_t offset, std::size_t width) const {
    const std::string_view f = Field(offset, width);
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    const auto first = std::find_if_not(f.begin(), f.end(), blank);
    // In a field of nothing but blanks, first ends at the end and last at the beginning, so the
    // comparison below fails and the result is empty.
    const auto last = std::find_if_not(f.rbegin(), f.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string TRecordReader::ZeroTerminated(std::size_t offset) const {
    // An offset past the end makes the width 0 here instead of wrapping, and Field then throws for
    // the offset itself.
    const std::string_view rest = Field(offset, Data.size() - std::min(offset, Data.size()));
    return std::string(rest.substr(0, rest.find('\0')));
}

std::size_t TRecordReader::SkipZeroTerminated(std::size_t offset) const {
    // The 1 steps over the zero byte; min covers a string that the data's end cuts off. "AB",
    // zero, "C" gives 3 from offset 0, a bare "AB" gives 2.
    return std::min(offset + ZeroTerminated(offset).size() + 1, Data.size());
}
