// A drive unit's GarminDevice.xml from arbitrary bytes: a description whose GPX folders all lie
// on the drive, or a TQuillonError, nothing else.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzRequire.h"
#include "base/QuillonError.h"
#include "drive/UnitDescription.h"
#include "tests/TestFiles.h"

namespace {

// Relative, in parts joined by "/" of which none climbs or is empty; "" is the drive's root.
bool StaysOnTheDrive(const std::string& path) {
    if (path.empty()) return true;
    if (path.find('\\') != std::string::npos) return false;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('/', start);
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TTempDir volume;
    static const bool made = std::filesystem::create_directory(volume / "Garmin");
    (void)made;
    WriteFile(volume / "Garmin/GarminDevice.xml", std::string(reinterpret_cast<const char*>(data), size));
    TUnitDescription description;
    try {
        description = ReadUnitDescription(volume / "");
    } catch (const TQuillonError&) {
        return 0;
    }
    FuzzRequire(!description.GpxLocations.empty(), "a description read has a folder of GPX files");
    for (const TGpxLocation& location : description.GpxLocations)
        FuzzRequire(StaysOnTheDrive(location.Path), "a folder of GPX files lies on the drive");
    return 0;
}
