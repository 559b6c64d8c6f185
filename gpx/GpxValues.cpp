/*
 * Converts coordinates, elevations and times between the records' numbers and GPX text, and tells
 * which values can be written at all. Formatting does no checks of its own, so callers ask
 * IsGpxPosition, HasAltitude or HasTime first; parsing returns nothing for bad text.
 */
#include "gpx/GpxValues.h"

#include <QDateTime>
#include <charconv>
#include <cmath>

#include "garmin/records/Conversions.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/GarminRecords.h"
#include "overlay/OverlayNumbers.h"

namespace {

constexpr double MillisecondsPerDay = 86'400'000.0;
constexpr double FirstIsoDay = -693'593.0;      // 0001-01-01
constexpr double PastLastIsoDay = 2'958'466.0;  // 10000-01-01

QString Chars(const char* first, const char* last) { return QString::fromLatin1(first, qsizetype(last - first)); }

}  // namespace

bool IsGpxPosition(double latitude, double longitude) {
    return std::abs(latitude) <= 90.0 && std::abs(longitude) <= 180.0;
}

QString FormatGpxCoordinate(double degrees) {
    char buffer[400];  // the widest double in fixed notation, should a caller pass one
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 9);
    return Chars(buffer, result.ptr);
}

// Sends the value through the outgoing and incoming conversions, so whatever would come back as
// missing counts as missing now.
bool HasAltitude(float altitude) { return AltitudeIn(AltitudeOut(altitude)) != MissingAltitude; }

QString FormatGpxElevation(float altitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, altitude, std::chars_format::fixed);
    return Chars(buffer, result.ptr);
}

bool HasTime(double dateTime) {
    // 0.5 is no time, 1.0 is one. The first ISO day is included, the day past the last is not.
    return std::abs(dateTime) >= 1.0 && dateTime >= FirstIsoDay && dateTime < PastLastIsoDay;
}

QString FormatGpxTime(double dateTime) {
    // A fraction of a day is seldom exact in a double, so rounding keeps a time from slipping back
    // a millisecond. UnixEpoch plus 0.5 gives 43,200,000 ms, which is noon.
    const auto ms = static_cast<qint64>(std::llround((dateTime - UnixEpoch) * MillisecondsPerDay));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(ms % 1000 ? Qt::ISODateWithMs : Qt::ISODate);
}

std::optional<double> ParseGpxDecimal(QStringView text) {
    return ParseDecimal(text.trimmed().toLatin1().toStdString());
}

std::optional<double> ParseGpxTime(QStringView text) {
    QDateTime time = QDateTime::fromString(text.trimmed().toString(), Qt::ISODateWithMs);
    if (!time.isValid()) return std::nullopt;
    // Changes the zone but keeps the clock reading, so 12:00 without a zone stays 12:00 UTC on any
    // machine. A time with +02:00 is left alone and comes out as 10:00 UTC below.
    if (time.timeSpec() == Qt::LocalTime) time.setTimeSpec(Qt::UTC);
    return static_cast<double>(time.toMSecsSinceEpoch()) / MillisecondsPerDay + UnixEpoch;
}
