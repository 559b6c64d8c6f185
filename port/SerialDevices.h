#pragma once

#include <QString>
#include <vector>

// A serial device present on this machine: a USB-serial adapter, an ACM modem, a real port.
struct TSerialDevice {
    QString Name;          // as the system calls it: "ttyUSB0", "COM12"
    QString Location;      // what opens it: "/dev/ttyUSB0", "\\.\COM12"
    QString Description;   // "CP2102 USB to UART Bridge Controller"; may be empty
    QString Manufacturer;  // may be empty
    QString UsbIds;        // "10c4:ea60"; empty for a device not on USB
};

// The devices present now, in natural order of their names (ttyS2 before ttyS10).
std::vector<TSerialDevice> PresentSerialDevices();
