#pragma once

#include <cstdint>
#include <string>

// Larger than any overlay a map program keeps (a file of a million points has about 60 MB);
// the limit stops a wrong file, /dev/zero say, from filling memory.
inline constexpr std::uintmax_t MaxOverlayFileSize = 256u * 1024 * 1024;

// The whole file in memory. Throws TFileError when the file cannot be opened or read, or is
// larger than maxSize.
std::string ReadOverlayFile(const std::string& fileName, std::uintmax_t maxSize = MaxOverlayFileSize);
