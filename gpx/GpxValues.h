#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Values as GPX holds them: degrees and metres as decimals with ".", times as UTC in ISO 8601;
// the records keep times as date-time values (days since 1899-12-30).

// Latitude -90..90 and longitude -180..180: the ranges of GPX.
bool IsGpxPosition(double latitude, double longitude);
// Nine decimals, about a millimetre.
QString FormatGpxCoordinate(double degrees);

// Not the mark of a missing altitude nor a value that the record formats take as none.
bool HasAltitude(float altitude);
// The shortest text that reads back as the same float.
QString FormatGpxElevation(float altitude);

// 0.0 is no time, and so is a time within a day of it: the track point decoder moves a missing
// time by the zone offset. Times outside the years 1 to 9999 have no ISO 8601 form.
bool HasTime(double dateTime);
// Milliseconds only when there are some.
QString FormatGpxTime(double dateTime);

// Blanks around the text are dropped; nothing for what is no decimal.
std::optional<double> ParseGpxDecimal(QStringView text);
// ISO 8601 date or date and time; without a zone it is taken as UTC.
std::optional<double> ParseGpxTime(QStringView text);
