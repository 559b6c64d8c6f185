#include "port/platform/DefaultComDevice.h"

// Windows names its ports so itself.
QString DefaultComDevice(int comNumber) { return QStringLiteral("COM%1").arg(comNumber); }
