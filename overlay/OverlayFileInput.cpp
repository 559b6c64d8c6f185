#include "overlay/OverlayFileInput.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "base/FileError.h"

std::string ReadOverlayFile(const std::string& fileName, std::uintmax_t maxSize) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw TFileError(TFileAction::Open, fileName, std::generic_category().message(errno));
    std::string text;
    char chunk[65536];
    // Reading to the end rather than trusting a size: pipes and devices report none.
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) {
        if (text.size() + got > maxSize)
            throw TFileError(TFileAction::TooLarge, fileName, std::to_string(maxSize / (1024 * 1024)) + " MB");
        text.append(chunk, got);
    }
    if (std::ferror(file.get())) throw TFileError(TFileAction::Read, fileName, std::generic_category().message(errno));
    return text;
}
