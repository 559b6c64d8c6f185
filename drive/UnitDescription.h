#pragma once

#include <string>
#include <vector>

// Which way a unit moves the files of a location.
enum class TTransferDirection { InputToUnit, OutputFromUnit, InputOutput };

// A folder of GPX files on the unit: its path relative to the drive's root, as the unit's
// description gives it ("Garmin/GPX"), checked to stay on the drive.
struct TGpxLocation {
    std::string Path;
    TTransferDirection Direction = TTransferDirection::InputOutput;

    bool Read() const { return Direction != TTransferDirection::OutputFromUnit; }
    bool operator==(const TGpxLocation&) const = default;
};

// What Garmin/GarminDevice.xml says of a unit that is a drive.
struct TUnitDescription {
    std::string Model;  // the model's description ("eTrex 30")
    std::string PartNumber;
    std::string SoftwareVersion;
    std::string Id;
    std::string DeviceFile;  // the path of GarminDevice.xml as found
    // In the order the description declares them.
    std::vector<TGpxLocation> GpxLocations;
};

// A description is a few kilobytes; more is no description.
inline constexpr long long MaxDeviceFileBytes = 1024 * 1024;

// The GarminDevice.xml of a drive or folder (Garmin/ or GARMIN/, the file's name in any case);
// empty when there is none.
std::string FindDeviceFile(const std::string& volume);

// Reads the description of the unit whose drive is mounted at `volume`. Throws TFileError naming
// the file when there is none, when it cannot be read, is too large or malformed, declares a
// path that is absolute or climbs out of the drive, or declares no folder of GPX files.
TUnitDescription ReadUnitDescription(const std::string& volume);
