#pragma once

#include <functional>
#include <string>

#include "transfer/DownloadWriter.h"

// What a file named after `baseName` is called on a unit: its letters, digits, "-" and "_",
// anything else one "_" each run, at most MaxUnitFileBase of them; "Quillon" when nothing is left.
std::string UnitFileBase(const std::string& baseName);
inline constexpr std::size_t MaxUnitFileBase = 64;

// Writes a new GPX file into `folder` and returns its path. `write` puts the records into it.
// They go to a temporary file first, which is flushed to the device and only then given its
// name, so that a unit unplugged meanwhile never finds half a file; a name that is taken gets a
// number ("Tour_2.gpx"): nothing is overwritten. On failure nothing is left behind, and a
// TFileError names the file and why (the drive full or read-only, in so many words).
std::string WriteNewGpxFile(const std::string& folder, const std::string& baseName,
                            const std::function<void(TDownloadWriter&)>& write);
