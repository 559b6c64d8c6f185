#include "desktop/RememberedSettings.h"

#include <QSettings>

#include "garmin/LineRates.h"

namespace {

const QString PortKey = QStringLiteral("COM/PORT");
const QString BaudKey = QStringLiteral("COM/Baud");
const QString WebSiteKey = QStringLiteral("Web/Site");
const QString DefaultWebSite = QStringLiteral("https://www.example.com/quillon/");

QSettings Settings() { return QSettings(QStringLiteral("Meridane"), QStringLiteral("Quillon")); }

}  // namespace

int ReadRememberedPort() {
    bool isNumber = false;
    const int index = Settings().value(PortKey).toString().trimmed().toInt(&isNumber);
    return isNumber ? index : 0;
}

void StoreRememberedPort(int index) { Settings().setValue(PortKey, QString::number(index)); }

std::int32_t ReadLineRate() {
    bool isNumber = false;
    const int baud = Settings().value(BaudKey).toString().trimmed().toInt(&isNumber);
    return isNumber && IsFasterLineRate(baud) ? baud : BaseLineRate;
}

QString WebSiteAddress() {
    const QString address = Settings().value(WebSiteKey).toString().trimmed();
    return address.isEmpty() ? DefaultWebSite : address;
}
