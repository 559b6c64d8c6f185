/*
 * Turns what a user gives for a port into the device to open. A COM number is tried first and
 * looked up in the settings before the platform default; then come a path or folder, and last the
 * names of the devices present now.
 */
#include "port/PortNames.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "base/QuillonError.h"
#include "port/SerialDevices.h"
#include "port/platform/DefaultComDevice.h"

QString ComPortName(int comNumber) { return QStringLiteral("COM%1").arg(comNumber); }

QString StoredComDevice(int comNumber) {
    const QSettings settings(QStringLiteral("Meridane"), QStringLiteral("Quillon"));
    // A blank entry trims to nothing, so ComDeviceName falls back to the platform default.
    return settings.value(QStringLiteral("Ports/") + ComPortName(comNumber)).toString().trimmed();
}

QString ComDeviceName(int comNumber) {
    const QString stored = StoredComDevice(comNumber);
    return stored.isEmpty() ? DefaultComDevice(comNumber) : stored;
}

std::optional<int> ComNumberOf(const QString& argument) {
    // One digit only: COM12 does not match and is looked up among the devices present.
    static const QRegularExpression comName(QStringLiteral("^COM([1-8])$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(argument);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt();
}

QString PortDeviceFromArgument(const QString& argument) {
    if (const std::optional<int> com = ComNumberOf(argument)) return ComDeviceName(*com);
    if (IsDevicePath(argument) || QFileInfo(argument).isDir()) return argument;
    for (const TSerialDevice& device : PresentSerialDevices())
        if (device.Name == argument) return device.Location;
    // Reached only when no device present bears exactly this name, case included.
    throw TQuillonError("Unknown port '" + argument.toStdString() +
                        "': give COM1 to COM8, a device path, or a name that 'quillon-cli ports' lists");
}

bool IsDevicePath(const QString& text) { return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')); }
