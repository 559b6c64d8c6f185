/*
 * Holds the drive code's messages as untranslated English literals. QT_TRANSLATE_NOOP returns its
 * text unchanged and only marks it for Qt's extraction under the context "Quillon"; the
 * translation is looked up when a message is shown. The English wording is the lookup key, so
 * rewording a text here loses its translations until they are updated too.
 */
#pragma once

#include "base/TranslatedText.h"

// What a receiver that is a drive can be told for, in English; shown through HostText, so in
// the host's language. %1 is a file or folder on the unit.
namespace DriveTexts {

inline constexpr const char* NoDeviceFile =
    QT_TRANSLATE_NOOP("Quillon", "%1 holds no Garmin/GarminDevice.xml: mount the unit's drive first");
// Here %1 is the name of an XML element, not a path.
inline constexpr const char* NotADescription =
    QT_TRANSLATE_NOOP("Quillon", "not a Garmin device description: the first element is <%1>");
inline constexpr const char* NoGpxLocation = QT_TRANSLATE_NOOP("Quillon", "no folder of GPX files is declared");
inline constexpr const char* PathOutside =
    QT_TRANSLATE_NOOP("Quillon", "the path \"%1\" leads out of the unit's drive");
inline constexpr const char* OutsideVolume = QT_TRANSLATE_NOOP("Quillon", "%1 lies outside the unit's drive");
inline constexpr const char* UnitGone = QT_TRANSLATE_NOOP("Quillon", "The unit at %1 is gone: %2");
inline constexpr const char* NoUploadFolder =
    QT_TRANSLATE_NOOP("Quillon", "the unit declares no folder of GPX files it reads");
inline constexpr const char* FolderMissing = QT_TRANSLATE_NOOP("Quillon", "the folder %1 is not on the unit");
inline constexpr const char* TooManyPoints = QT_TRANSLATE_NOOP("Quillon", "more than %1 points in one file");
// Reason() in NewUnitFile.cpp picks this only when the volume reports exactly 0 bytes available;
// with 1 byte left the system's own reason is given.
inline constexpr const char* UnitFull = QT_TRANSLATE_NOOP("Quillon", "the unit's drive is full");
// Tested before UnitFull, so a read-only drive without free space gets this text.
inline constexpr const char* UnitReadOnly = QT_TRANSLATE_NOOP("Quillon", "the unit's drive is read-only");
inline constexpr const char* Writing = QT_TRANSLATE_NOOP("Quillon", "Writing %1");
inline constexpr const char* ReadingWaypoints = QT_TRANSLATE_NOOP("Quillon", "Reading the waypoints of %1 GPX files");
inline constexpr const char* ReadingRoutes = QT_TRANSLATE_NOOP("Quillon", "Reading the routes of %1 GPX files");
inline constexpr const char* ReadingTracks = QT_TRANSLATE_NOOP("Quillon", "Reading the tracks of %1 GPX files");
// Numbers come before the name, as in "file 2 of 5: Tour.gpx".
inline constexpr const char* FileOfFiles = QT_TRANSLATE_NOOP("Quillon", "file %1 of %2: %3");
inline constexpr const char* Written = QT_TRANSLATE_NOOP("Quillon", "Wrote %1; the unit shows it once it is unplugged");

}  // namespace DriveTexts
