#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Larger than any overlay a map program keeps (a file of a million points has about 50 MB);
// the limit stops a wrong file, /dev/zero say, from filling memory.
inline constexpr std::uintmax_t MaxOverlayFileSize = 256u * 1024 * 1024;

// The whole of an overlay file in memory at once: a regular file mapped at its size where the
// system maps files, anything else (a pipe, a device) read to its end.
class TOverlayFileInput {
public:
    // Throws TQuillonError "Cannot open file %s", a read failure naming the file, or a refusal
    // of a file larger than maxSize.
    explicit TOverlayFileInput(const std::string& fileName, std::uintmax_t maxSize = MaxOverlayFileSize);
    ~TOverlayFileInput();
    TOverlayFileInput(const TOverlayFileInput&) = delete;
    TOverlayFileInput& operator=(const TOverlayFileInput&) = delete;

    std::string_view Text() const { return View; }

private:
    bool Map(int descriptor, const std::string& fileName, std::uintmax_t maxSize);
    void ReadToEnd(std::FILE* file, const std::string& fileName, std::uintmax_t maxSize);

    void* Mapping = nullptr;
    std::string Copy;  // what was read when nothing is mapped
    std::string_view View;
};
