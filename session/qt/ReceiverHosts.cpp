#include "session/qt/ReceiverHosts.h"

#include "session/qt/SerialReceiver.h"

std::unique_ptr<TReceiverHost> MakeReceiverHost(const TPortChoice& port, TOperation& operation, QObject* parent) {
    if (port.Empty()) return nullptr;
    return std::make_unique<TSerialReceiver>(port, operation, parent);
}
