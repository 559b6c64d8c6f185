/*
 * Converts between a USB receiver's number and its port name.
 */
#include "port/UsbPortNames.h"

#include <QRegularExpression>

std::optional<int> UsbNumberOf(const QString& port) {
    static const QRegularExpression usbName(QStringLiteral("^usb:(\\d{0,3})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = usbName.match(port);
    if (!match.hasMatch()) return std::nullopt;
    // The bare "usb:" captures no digits and means 0; three digits at most keep toInt in range.
    return match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
}

bool IsUsbPort(const QString& port) { return UsbNumberOf(port).has_value(); }

QString UsbPortName(int number) { return QStringLiteral("usb:%1").arg(number); }
