#pragma once

#include <QString>
#include <vector>

// A unit whose drive is mounted and usable: its description reads and declares GPX folders.
struct TMountedUnit {
    QString MountPoint;
    QString Model;
};

// The mounted drives that hold such a unit, by mount point.
std::vector<TMountedUnit> MountedUnits();
