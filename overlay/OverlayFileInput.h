#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Larger than any overlay a map program keeps (a file of a million points has about 50 MB);
// the limit stops a wrong file, /dev/zero say, from filling memory.
inline constexpr std::uintmax_t MaxOverlayFileSize = 256u * 1024 * 1024;

// The whole of an overlay file in memory: read at once at its size, or to its end for files
// that report none (pipes, devices).
class TOverlayFileInput {
public:
    // Throws TFileError when the file cannot be opened or read, or is larger than maxSize.
    explicit TOverlayFileInput(const std::string& fileName, std::uintmax_t maxSize = MaxOverlayFileSize);

    std::string_view Text() const { return {Bytes.get(), Size}; }

private:
    void Read(std::FILE* file, const std::string& fileName, std::uintmax_t maxSize);
    void Grow(std::size_t capacity);

    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
};
