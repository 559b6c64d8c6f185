#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "port/UsbDevice.h"

// A Garmin USB receiver present, and who it says it is when it can be opened.
struct TUsbIdentity {
    TUsbReceiverInfo Info;
    QString Product;  // its product description; empty when it did not answer
    std::optional<std::uint32_t> UnitId;
    QString Problem;  // why it could not be opened (no permission, a kernel driver)
};

// Opens each Garmin USB receiver in turn, starts a session and asks for its product data,
// waiting at most `milliseconds` for each in a local event loop. Throws TQuillonError only when
// USB cannot be used at all.
std::vector<TUsbIdentity> IdentifyUsbReceivers(int milliseconds = 2000);
