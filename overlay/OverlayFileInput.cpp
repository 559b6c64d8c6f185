#include "overlay/OverlayFileInput.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/QuillonError.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <sys/stat.h>
#define QUILLON_MAPS_FILES 1
#endif

namespace {

[[noreturn]] void RefuseSize(const std::string& fileName, std::uintmax_t maxSize) {
    throw TQuillonError("Die Datei '" + fileName + "' ist zu groß für eine Overlay-Datei (mehr als " +
                        std::to_string(maxSize / (1024 * 1024)) + " MB)");
}

}  // namespace

TOverlayFileInput::TOverlayFileInput(const std::string& fileName, std::uintmax_t maxSize) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw TQuillonError("Cannot open file " + fileName);
#ifdef QUILLON_MAPS_FILES
    if (Map(fileno(file.get()), fileName, maxSize)) return;
#endif
    ReadToEnd(file.get(), fileName, maxSize);
}

TOverlayFileInput::~TOverlayFileInput() {
#ifdef QUILLON_MAPS_FILES
    if (Mapping) munmap(Mapping, View.size());
#endif
}

#ifdef QUILLON_MAPS_FILES
bool TOverlayFileInput::Map(int descriptor, const std::string& fileName, std::uintmax_t maxSize) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) return false;
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxSize) RefuseSize(fileName, maxSize);
#ifdef MAP_POPULATE
    // All pages in one call rather than one fault each.
    constexpr int populate = MAP_POPULATE;
#else
    constexpr int populate = 0;
#endif
    void* mapping = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | populate, descriptor, 0);
    if (mapping == MAP_FAILED) return false;
    Mapping = mapping;
    View = std::string_view(static_cast<const char*>(mapping), static_cast<std::size_t>(size));
    return true;
}
#endif

void TOverlayFileInput::ReadToEnd(std::FILE* file, const std::string& fileName, std::uintmax_t maxSize) {
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(fileName, unknown);
    if (!unknown && size <= maxSize) Copy.reserve(static_cast<std::size_t>(size));
    char chunk[65536];
    // To the end rather than to a size: pipes and devices report none.
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) {
        if (Copy.size() + got > maxSize) RefuseSize(fileName, maxSize);
        Copy.append(chunk, got);
    }
    if (std::ferror(file))
        throw TQuillonError("Fehler beim Lesen von '" + fileName + "': " + std::generic_category().message(errno));
    View = Copy;
}
