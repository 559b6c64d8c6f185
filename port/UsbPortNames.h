#pragma once

#include <QString>
#include <optional>

// Garmin USB receivers are named as GPSBabel's users know them: "usb:" is the first, "usb:N"
// the one after N others (usb:0 is the first too). The number of a USB port name; none for
// any other name.
std::optional<int> UsbNumberOf(const QString& port);
bool IsUsbPort(const QString& port);
// "usb:N".
QString UsbPortName(int number);
