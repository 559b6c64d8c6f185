/*
 * Gathers serial devices, USB receivers and mounted units as TSerialDevice records, so that the
 * port list can treat them alike and find each again by its location.
 */
#include "desktop/PortDevices.h"

#include <QCoreApplication>

#include "base/QuillonError.h"
#include "drive/MountedUnits.h"
#include "session/qt/UsbIdentity.h"

namespace {

TSerialDevice DeviceOf(const TUsbIdentity& receiver) {
    const QString port = receiver.Info.Port();
    QString place = QCoreApplication::translate("PortDevices", "Bus %1, address %2")
                        .arg(receiver.Info.Bus)
                        .arg(receiver.Info.Address);
    // A receiver with a problem is still offered; the reason only joins its description.
    if (!receiver.Problem.isEmpty()) place += QStringLiteral(": ") + receiver.Problem;
    const QString name = receiver.Product.isEmpty() ? QStringLiteral("Garmin USB (%1)").arg(port) : receiver.Product;
    return {name, port, place, QStringLiteral("Garmin"), QStringLiteral("091e:0003")};
}

}  // namespace

std::vector<TSerialDevice> PresentPortDevices() {
    std::vector<TSerialDevice> devices = PresentSerialDevices();
    // A TQuillonError costs only the USB entries: the serial devices are already in the list and
    // the mounted units still follow. Other exceptions reach the caller.
    try {
        for (const TUsbIdentity& receiver : IdentifyUsbReceivers()) devices.push_back(DeviceOf(receiver));
    } catch (const TQuillonError&) {
        // No USB on this machine: no USB receivers to offer.
    }
    for (const TMountedUnit& unit : MountedUnits())
        devices.push_back({QStringLiteral("%1 (%2)").arg(unit.Model, unit.MountPoint), unit.MountPoint, unit.Model,
                           QStringLiteral("Garmin"), QString()});
    return devices;
}
