#pragma once

#include <vector>

#include "port/SerialDevices.h"

// What the port list offers after COM1 to COM8: the serial devices present, then the Garmin USB
// receivers, named by the product each says it is and found again by usb:N, then the mounted
// units that are drives, named by model and mount point and found again by the mount point.
std::vector<TSerialDevice> PresentPortDevices();
