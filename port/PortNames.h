#pragma once

#include <QString>
#include <optional>

// COMn -> device. A path stored in QSettings("Meridane", "Quillon") under "Ports/COMn" wins
// (that is how a USB-serial adapter is used); otherwise the platform default:
// Windows: the native name "COMn"; elsewhere: /dev/ttyS{n-1}.
QString ComDeviceName(int comNumber);
// The path stored for COMn; empty when there is none.
QString StoredComDevice(int comNumber);

// A port named on a command line: "COM1".."COM8" (any case) maps as above, a device path is
// taken as it is, and so is a folder (a unit that is a drive), and the name of a device present
// ("ttyUSB0", "COM12") gives its location. Throws TQuillonError for everything else.
QString PortDeviceFromArgument(const QString& argument);
// The n of an argument COMn (1 to 8, in any case); none for any other argument.
std::optional<int> ComNumberOf(const QString& argument);

// Whether the text is a device's path rather than a name: it holds a path separator.
bool IsDevicePath(const QString& text);

// "COM3" for 3.
QString ComPortName(int comNumber);

inline constexpr int FirstComNumber = 1;
inline constexpr int LastComNumber = 8;
