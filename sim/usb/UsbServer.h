#pragma once

#include <csignal>
#include <functional>
#include <string>

#include "sim/SimUsbDevice.h"

// umockdev builds a testbed only in a process that runs with its preload library: starts this
// program again with it (and tells AddressSanitizer that the library may come first) unless it
// runs so already. Returns only when it does.
void EnterMockEnvironment(char** argv);

// Serves the USB receiver as the device 091e:0003 on a umockdev testbed: a Garmin receiver's
// descriptors in its sysfs, and the usbfs ioctls of its device node answered by `device`.
// `ready` learns the testbed's folder (the UMOCKDEV_DIR of its clients) once a libusb program
// run with umockdev's preload library can find the device. Serves until `stop` becomes nonzero;
// an unplugged device is removed from the testbed. Throws TQuillonError when the testbed
// cannot be made.
void ServeUsb(TSimUsbDevice& device, const std::function<void(const std::string& folder)>& ready,
              const volatile std::sig_atomic_t& stop);
