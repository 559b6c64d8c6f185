/*
 * Loads a file whole into one buffer, sized from the length the file system reports and enlarged
 * as long as reads keep filling it. The constructor opens the file and hands it to Read, which
 * checks the size before allocating and again as bytes arrive. The handle is closed on success and
 * on a throw alike.
 */
#include "overlay/OverlayFileInput.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/FileError.h"
#include "overlay/PagePrefault.h"

namespace {

[[noreturn]] void RefuseSize(const std::string& fileName, std::uintmax_t maxSize) {
    throw TFileError(TFileAction::TooLarge, fileName, std::to_string(maxSize / (1024 * 1024)) + " MB");
}

// Zero means empty as well as unknown, so Read still tries to read such a file.
std::uintmax_t ReportedSize(const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return 0;
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    return error ? 0 : size;
}

}  // namespace

TOverlayFileInput::TOverlayFileInput(const std::string& fileName, std::uintmax_t maxSize) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw TFileError(TFileAction::Open, fileName, std::generic_category().message(errno));
    Read(file.get(), fileName, maxSize);
}

void TOverlayFileInput::Read(std::FILE* file, const std::string& fileName, std::uintmax_t maxSize) {
    const std::uintmax_t reported = ReportedSize(fileName);
    if (reported > maxSize) RefuseSize(fileName, maxSize);
    // A byte beyond the reported size shows a file that grew meanwhile; such files, and those
    // that report no size, are read on in doubling steps.
    auto capacity =
        static_cast<std::size_t>(std::min<std::uintmax_t>(reported > 0 ? reported + 1 : 65536, maxSize + 1));
    for (;;) {
        Grow(capacity);
        Size += std::fread(Bytes.get() + Size, 1, capacity - Size, file);
        // fread falls short only at the end or on an error, which ferror tells apart below. A file
        // of 1000 bytes gets room for 1001 and is done in one round.
        if (Size < capacity) break;
        // Capacity stops at maxSize + 1, so a buffer filled to there proves the file too large;
        // this ends the loop on endless input.
        if (Size > maxSize) RefuseSize(fileName, maxSize);
        capacity = static_cast<std::size_t>(std::min<std::uintmax_t>(2 * std::uintmax_t{capacity}, maxSize + 1));
    }
    if (std::ferror(file)) throw TFileError(TFileAction::Read, fileName, std::generic_category().message(errno));
}

void TOverlayFileInput::Grow(std::size_t capacity) {
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    PrefaultPages(bytes.get(), capacity);
    std::copy(Bytes.get(), Bytes.get() + Size, bytes.get());
    Bytes = std::move(bytes);
}
