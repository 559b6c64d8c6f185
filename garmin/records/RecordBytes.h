#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian pieces of Garmin records: appended by the encoders, read by the decoders.

void AppendU8(std::string& out, std::uint8_t value);
void AppendU16(std::string& out, std::uint16_t value);
void AppendU32(std::string& out, std::uint32_t value);
void AppendFloat(std::string& out, float value);
// Latitude then longitude in semicircles.
void AppendPosition(std::string& out, double latitude, double longitude);
void AppendRepeated(std::string& out, std::uint8_t value, std::size_t count);
// The first `width` bytes of text, space-filled, no terminating zero.
void AppendFixedText(std::string& out, std::string_view text, std::size_t width);
void AppendZeroTerminated(std::string& out, std::string_view text);

// Reads record data. Every read checks its bounds: a read past the end raises
// TQuillonError("Short Packet") instead of touching memory beyond the data.
class TRecordReader {
public:
    explicit TRecordReader(std::string_view data) : Data(data) {}

    std::size_t Size() const { return Data.size(); }
    bool Holds(std::size_t length) const { return Data.size() >= length; }

    std::uint8_t U8(std::size_t offset) const;
    std::uint16_t U16(std::size_t offset) const;
    std::uint32_t U32(std::size_t offset) const;
    float Float(std::size_t offset) const;
    void Position(std::size_t offset, double& latitude, double& longitude) const;
    // The field without leading and trailing bytes of 0x20 or less.
    std::string Trimmed(std::size_t offset, std::size_t width) const;
    // Up to the first zero byte or the end of the data; empty at the end of the data.
    std::string ZeroTerminated(std::size_t offset) const;
    // Offset just after the zero byte that ends the string at offset (or the data's end).
    std::size_t SkipZeroTerminated(std::size_t offset) const;

private:
    std::string_view Field(std::size_t offset, std::size_t width) const;

    std::string_view Data;
};
