#include "drive/MountedUnits.h"

#include <QStorageInfo>
#include <algorithm>

#include "base/QuillonError.h"
#include "drive/UnitDescription.h"

// A drive whose description cannot be used is no unit to offer; --port naming it says why.
std::vector<TMountedUnit> MountedUnits() {
    std::vector<TMountedUnit> units;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const std::string root = volume.rootPath().toStdString();
        if (FindDeviceFile(root).empty()) continue;
        try {
            units.push_back({volume.rootPath(), QString::fromStdString(ReadUnitDescription(root).Model)});
        } catch (const TQuillonError&) {}
    }
    std::sort(units.begin(), units.end(),
              [](const TMountedUnit& a, const TMountedUnit& b) { return a.MountPoint < b.MountPoint; });
    return units;
}
