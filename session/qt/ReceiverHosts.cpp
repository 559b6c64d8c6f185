#include "session/qt/ReceiverHosts.h"

#include <QFileInfo>

#include "port/UsbPortNames.h"
#include "session/qt/DriveHost.h"
#include "session/qt/SerialReceiver.h"
#include "session/qt/UsbReceiver.h"

namespace {

// A folder is a unit that is a drive, mounted there (or not, which opening it tells).
bool IsDrivePort(const TPortChoice& port) { return port.ComNumber == 0 && QFileInfo(port.Location).isDir(); }

}  // namespace

std::unique_ptr<TReceiverHost> MakeReceiverHost(const TPortChoice& port, TOperation& operation, QObject* parent) {
    if (port.Empty()) return nullptr;
    if (const std::optional<int> usb = UsbNumberOf(port.Location))
        return std::make_unique<TUsbReceiver>(*usb, operation, parent);
    if (IsDrivePort(port)) return std::make_unique<TDriveHost>(port.Location, operation, parent);
    return std::make_unique<TSerialReceiver>(port, operation, parent);
}
