#include "session/qt/ReceiverHosts.h"

#include "port/UsbPortNames.h"
#include "session/qt/SerialReceiver.h"
#include "session/qt/UsbReceiver.h"

std::unique_ptr<TReceiverHost> MakeReceiverHost(const TPortChoice& port, TOperation& operation, QObject* parent) {
    if (port.Empty()) return nullptr;
    if (const std::optional<int> usb = UsbNumberOf(port.Location))
        return std::make_unique<TUsbReceiver>(*usb, operation, parent);
    return std::make_unique<TSerialReceiver>(port, operation, parent);
}
