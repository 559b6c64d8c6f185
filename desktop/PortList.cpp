/*
 * A combo box whose row number carries meaning: row 0 is "None", row n is COMn, and the rows after
 * them are devices that hold their location as item data. Select and Choice translate between rows
 * and the remembered port, and ListDevices renews only the device rows.
 */
#include "desktop/PortList.h"

#include <QFileInfo>
#include <QSet>

#include "port/PortNames.h"

namespace {

// With COM1 to COM8 the devices start at row 9.
constexpr int FirstDeviceIndex = LastComNumber + 1;
constexpr int LocationRole = Qt::UserRole;

QString DetailsOf(const TSerialDevice& device) {
    QStringList parts{device.Location};
    for (const QString& part : {device.Description, device.Manufacturer, device.UsbIds})
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral(", "));
}

}  // namespace

TPortList::TPortList(TDeviceLister lister, QWidget* parent) : QComboBox(parent), Lister(std::move(lister)) {
    addItem(tr("None"));
    for (int n = FirstComNumber; n <= LastComNumber; ++n) addItem(ComPortName(n));
    ListDevices();
}

void TPortList::Select(const TRememberedPort& port) {
    if (port.Device.isEmpty()) {
        // An index outside the fixed rows selects nothing; ComNumber then gives 0 and
        // DeviceLocation an empty string.
        setCurrentIndex(port.Index >= 0 && port.Index < FirstDeviceIndex ? port.Index : -1);
        return;
    }
    if (findData(port.Device, LocationRole) < 0) AddDevice(QFileInfo(port.Device).fileName(), port.Device, port.Device);
    setCurrentIndex(findData(port.Device, LocationRole));
}

TRememberedPort TPortList::Choice() const {
    return currentIndex() < FirstDeviceIndex ? TRememberedPort{currentIndex(), {}}
                                             : TRememberedPort{0, DeviceLocation()};
}

int TPortList::ComNumber() const {
    return currentIndex() >= FirstComNumber && currentIndex() <= LastComNumber ? currentIndex() : 0;
}

QString TPortList::DeviceLocation() const { return currentData(LocationRole).toString(); }

void TPortList::showPopup() {
    ListDevices();
    QComboBox::showPopup();
}

// Devices that a COMn entry leads to already are not listed twice; the chosen one stays.
void TPortList::ListDevices() {
    const QString chosen = DeviceLocation();
    // Runs backwards because removing a row shifts those after it.
    for (int i = count() - 1; i >= FirstDeviceIndex; --i)
        if (itemData(i, LocationRole).toString() != chosen) removeItem(i);
    // The chosen location counts as taken, since its row was kept above and would otherwise appear
    // twice.
    QSet<QString> taken{chosen};
    for (int n = FirstComNumber; n <= LastComNumber; ++n) taken << ComDeviceName(n);
    for (const TSerialDevice& device : Lister())
        if (!taken.contains(device.Location)) AddDevice(device.Name, device.Location, DetailsOf(device));
}

void TPortList::AddDevice(const QString& name, const QString& location, const QString& details) {
    // addItem stores the location under Qt::UserRole, so LocationRole must stay that role for
    // findData to work.
    addItem(name, location);
    setItemData(count() - 1, details, Qt::ToolTipRole);
}
