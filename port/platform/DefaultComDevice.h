#pragma once

#include <QString>

// The device that COMn means unless the settings name another.
QString DefaultComDevice(int comNumber);
