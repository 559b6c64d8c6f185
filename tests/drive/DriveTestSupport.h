#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/TestFiles.h"

// The unit trees of tests/drive/units, written from the public device description.
inline std::string FixtureUnit(const std::string& name) {
    const char* source = std::getenv("QUILLON_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/drive/units/" + name;
}

// A copy of a fixture unit that the test may change, in a folder of its own.
class TUnitCopy {
public:
    explicit TUnitCopy(const std::string& name) : Root(Dir / "unit") {
        std::filesystem::copy(FixtureUnit(name), Root, std::filesystem::copy_options::recursive);
    }

    std::string operator/(const std::string& path) const { return Root + "/" + path; }

    TTempDir Dir;
    std::string Root;
};
