/*
 * Every reader and writer opens the settings store for a single call, so no value is cached here
 * and a change made elsewhere is seen at the next read. Values are read as text, because they may
 * be missing or edited by hand. A reader that cannot use what it finds falls back to a default and
 * reports nothing.
 */
#include "desktop/RememberedSettings.h"

#include <QSettings>

#include "garmin/LineRates.h"
#include "port/PortNames.h"
#include "port/UsbPortNames.h"

namespace {

const QString PortKey = QStringLiteral("COM/PORT");
const QString BaudKey = QStringLiteral("COM/Baud");
const QString WebSiteKey = QStringLiteral("Web/Site");
const QString TraceKey = QStringLiteral("Debug/Trace");
const QString FolderKey = QStringLiteral("Files/Folder");
const QString PolylinesKey = QStringLiteral("Upload/Polylines");
const QString TracksValue = QStringLiteral("tracks");
const QString VerifyKey = QStringLiteral("Transfer/Verify");
const QString YesValue = QStringLiteral("yes");
const QString DefaultWebSite = QStringLiteral("https://www.example.com/quillon/");

// QSettings cannot be copied; returning the fresh object by value works because C++17 constructs
// it in place. It lives until the end of the calling statement.
QSettings Settings() { return QSettings(QStringLiteral("Meridane"), QStringLiteral("Quillon")); }

}  // namespace

TRememberedPort ReadRememberedPort() {
    const QString value = Settings().value(PortKey).toString().trimmed();
    // A device location is tested first and returned as text, with Index 0 as a mere filler.
    if (IsDevicePath(value) || IsUsbPort(value)) return {0, value};
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    // "3" gives 3 and "-1" stays -1, while "abc" or a missing value gives 0.
    return {isNumber ? index : 0, {}};
}

void StoreRememberedPort(const TRememberedPort& port) {
    Settings().setValue(PortKey, port.Device.isEmpty() ? QString::number(port.Index) : port.Device);
}

std::int32_t ReadLineRate() {
    bool isNumber = false;
    const int baud = Settings().value(BaudKey).toString().trimmed().toInt(&isNumber);
    // A number alone is not enough: one that IsFasterLineRate refuses also ends as BaseLineRate.
    return isNumber && IsFasterLineRate(baud) ? baud : BaseLineRate;
}

QString WebSiteAddress() {
    const QString address = Settings().value(WebSiteKey).toString().trimmed();
    return address.isEmpty() ? DefaultWebSite : address;
}

QString TraceFileName() { return Settings().value(TraceKey).toString().trimmed(); }

// The comparison is exact after trimming, so "Tracks" with a capital reads as routes.
bool ReadPolylinesAsTracks() { return Settings().value(PolylinesKey).toString().trimmed() == TracksValue; }

void StorePolylinesAsTracks(bool tracks) {
    Settings().setValue(PolylinesKey, tracks ? TracksValue : QStringLiteral("routes"));
}

bool ReadVerify() { return Settings().value(VerifyKey).toString().trimmed() == YesValue; }

void StoreVerify(bool verify) { Settings().setValue(VerifyKey, verify ? YesValue : QStringLiteral("no")); }

QString ReadLastFolder() { return Settings().value(FolderKey).toString(); }

void StoreLastFolder(const QString& folder) { Settings().setValue(FolderKey, folder); }
