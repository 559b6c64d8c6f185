#include "session/qt/ReceiverHosts.h"

#include <QFileInfo>

#include "session/qt/DriveHost.h"
#include "session/qt/SerialReceiver.h"

namespace {

// A folder is a unit that is a drive, mounted there (or not, which opening it tells).
bool IsDrivePort(const TPortChoice& port) { return port.ComNumber == 0 && QFileInfo(port.Location).isDir(); }

}  // namespace

std::unique_ptr<TReceiverHost> MakeReceiverHost(const TPortChoice& port, TOperation& operation, QObject* parent) {
    if (port.Empty()) return nullptr;
    if (IsDrivePort(port)) return std::make_unique<TDriveHost>(port.Location, operation, parent);
    return std::make_unique<TSerialReceiver>(port, operation, parent);
}
