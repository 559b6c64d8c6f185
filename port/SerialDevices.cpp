/*
 * Lists the serial ports Qt finds as plain records, sorted by name.
 */
#include "port/SerialDevices.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

QString UsbIdsOf(const QSerialPortInfo& info) {
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return {};
    // Each id is padded to four hex digits: 0x91e becomes 091e.
    return QStringLiteral("%1:%2")
        .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
        .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
}

}  // namespace

std::vector<TSerialDevice> PresentSerialDevices() {
    std::vector<TSerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(
            {info.portName(), info.systemLocation(), info.description(), info.manufacturer(), UsbIdsOf(info)});
    QCollator natural;
    // Compares runs of digits as numbers; character by character, ttyS10 would sort before ttyS2.
    natural.setNumericMode(true);
    std::sort(devices.begin(), devices.end(),
              [&](const TSerialDevice& a, const TSerialDevice& b) { return natural.compare(a.Name, b.Name) < 0; });
    return devices;
}
