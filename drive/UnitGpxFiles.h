#pragma once

#include <string>
#include <vector>

#include "drive/UnitDescription.h"

// A GPX file on the unit: where to read it, and how messages name it (relative to the drive).
struct TUnitFile {
    std::string Path;
    std::string Shown;

    bool operator==(const TUnitFile&) const = default;
};

// Every *.gpx (in any case) under the unit's GPX locations and their subfolders, each file once,
// by location and then by path. A location that is not there holds nothing; what symbolic links
// lead outside the drive, or back into a folder already seen, is passed over.
std::vector<TUnitFile> UnitGpxFiles(const std::string& volume, const TUnitDescription& unit);
