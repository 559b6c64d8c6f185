#pragma once

#include <memory>

#include "port/PortChoice.h"
#include "session/qt/ReceiverHost.h"

class TOperation;

// Whether the port is a folder: a unit that is a drive, mounted there (or not, which opening
// it tells), rather than a device.
bool IsDrivePort(const TPortChoice& port);

// The host for the kind of receiver the port leads to, not yet open; none for no port.
std::unique_ptr<TReceiverHost> MakeReceiverHost(const TPortChoice& port, TOperation& operation,
                                                QObject* parent = nullptr);
