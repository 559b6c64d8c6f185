#pragma once

#include <QComboBox>
#include <functional>
#include <vector>

#include "desktop/RememberedSettings.h"
#include "port/SerialDevices.h"

// The port choice: "None", COM1 to COM8 (the port layer maps them to devices), then the serial
// devices and units present, by name. A device is chosen and remembered by its location; a remembered one
// that is not present is listed all the same, so that the choice is kept.
class TPortList : public QComboBox {
    Q_OBJECT

public:
    using TDeviceLister = std::function<std::vector<TSerialDevice>()>;

    TPortList(TDeviceLister lister, QWidget* parent);

    void Select(const TRememberedPort& port);
    TRememberedPort Choice() const;
    int ComNumber() const;           // 1 to 8 for COMn, 0 otherwise
    QString DeviceLocation() const;  // of a device, empty otherwise

    // Lists the devices afresh first: an adapter plugged in meanwhile shows up.
    void showPopup() override;

private:
    void ListDevices();
    void AddDevice(const QString& name, const QString& location, const QString& details);

    TDeviceLister Lister;
};
