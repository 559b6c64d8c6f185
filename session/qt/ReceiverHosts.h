#pragma once

#include <memory>

#include "port/PortChoice.h"
#include "session/qt/ReceiverHost.h"

class TOperation;

// The host for the kind of receiver the port leads to, not yet open; none for no port.
std::unique_ptr<TReceiverHost> MakeReceiverHost(const TPortChoice& port, TOperation& operation,
                                                QObject* parent = nullptr);
