/*
 * COM numbers start at 1, ttyS at 0: COM1 is /dev/ttyS0.
 */
#include "port/platform/DefaultComDevice.h"

QString DefaultComDevice(int comNumber) { return QStringLiteral("/dev/ttyS%1").arg(comNumber - 1); }
