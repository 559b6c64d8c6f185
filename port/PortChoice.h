#pragma once

#include <QString>

// The port a user chose: COMn, or a location (a device path, or whatever else a kind of
// receiver is found by). COMn wins, so that messages name it beside its device.
struct TPortChoice {
    int ComNumber = 0;  // 1 to 8, 0 for none
    QString Location;

    bool Empty() const { return ComNumber == 0 && Location.isEmpty(); }
};
