#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/SimConfig.h"

// The command line of garmin-sim.
struct TSimOptions {
    std::string LinkPath;
    std::optional<std::string> DataPath;    // the built-in sample set without it
    std::optional<std::string> RecordPath;  // where the received uploads go on exit
    std::optional<std::string> WirePath;    // where the count of the line's bytes goes on exit
    bool Pace = false;
    bool Verbose = false;
    bool Help = false;
    bool Version = false;
    TSimConfig Config;
    // --usb: a USB receiver on a umockdev testbed instead of a pseudo-terminal.
    TSimUsbFaults UsbFaults;
};

// Without --product-id, a receiver with --protocols announces this id, which is outside the
// product table: its protocol array alone describes it, to every host.
inline constexpr std::uint16_t ArrayReceiverProductId = 999;

// Throws TQuillonError with a message for the user on any bad argument.
TSimOptions ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();
