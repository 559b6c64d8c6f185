/*
 * Keeps the messages about a unit's drive as constant format strings, together with an array for
 * code that has to go through the whole set. Whoever shows a message fills its numbered places, so
 * a reworded text must keep the same numbers with the same meaning.
 */
#pragma once

// What a receiver that is a drive can be told for, in English; shown through HostText, so in
// the host's language. %1 is a file or folder on the unit.
namespace DriveTexts {

inline constexpr const char* NoDeviceFile = "%1 holds no Garmin/GarminDevice.xml: mount the unit's drive first";
// Here %1 is the name of an element: for a file that begins with <gpx> the text ends in "the first
// element is <gpx>".
inline constexpr const char* NotADescription = "not a Garmin device description: the first element is <%1>";
inline constexpr const char* NoGpxLocation = "no folder of GPX files is declared";
inline constexpr const char* PathOutside = "the path \"%1\" leads out of the unit's drive";
inline constexpr const char* OutsideVolume = "%1 lies outside the unit's drive";
inline constexpr const char* UnitGone = "The unit at %1 is gone: %2";
inline constexpr const char* NoUploadFolder = "the unit declares no folder of GPX files it reads";
inline constexpr const char* FolderMissing = "the folder %1 is not on the unit";
// Here %1 is a number, the limit on points.
inline constexpr const char* TooManyPoints = "more than %1 points in one file";
inline constexpr const char* UnitFull = "the unit's drive is full";
inline constexpr const char* UnitReadOnly = "the unit's drive is read-only";
inline constexpr const char* Writing = "Writing %1";
// In this text and the next two %1 is a count of files.
inline constexpr const char* ReadingWaypoints = "Reading the waypoints of %1 GPX files";
inline constexpr const char* ReadingRoutes = "Reading the routes of %1 GPX files";
inline constexpr const char* ReadingTracks = "Reading the tracks of %1 GPX files";
// The first two places are numbers: the third of twelve files gives "file 3 of 12: " followed by
// %3.
inline constexpr const char* FileOfFiles = "file %1 of %2: %3";
inline constexpr const char* Written = "Wrote %1; the unit shows it once it is unplugged";

// Names each message above once. Nothing ties the array to the constants, so a new message has to
// be added here by hand.
inline constexpr const char* All[] = {NoDeviceFile, NotADescription, NoGpxLocation,    PathOutside,   OutsideVolume,
                                      UnitGone,     NoUploadFolder,  FolderMissing,    TooManyPoints, UnitFull,
                                      UnitReadOnly, Writing,         ReadingWaypoints, ReadingRoutes, ReadingTracks,
                                      FileOfFiles,  Written};

}  // namespace DriveTexts
