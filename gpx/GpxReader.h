#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "garmin/records/GarminRecords.h"
#include "gpx/XmlFileInput.h"

// A track that is kept has at most this many points, and a route at most MaxRoutePoints (no
// receiver takes more): the memory of the one being read stays bounded whatever the file holds.
inline constexpr std::int32_t MaxGpxTrackPoints = 1'000'000;
// Longer names and comments than this are no text a GPS tool wrote.
inline constexpr qsizetype MaxGpxTextLength = 65'536;

// Reads a GPX file (1.1, and 1.0 with the same elements) in one pass and hands out each
// waypoint, route and track as it ends, in file order; nothing stays in memory but the one
// being read. Text is handed out as Windows-1252, times as UTC, a missing elevation as
// MissingAltitude, a missing time as 0.0. Waypoints and route points come with Symbol -1 (none
// chosen) and Display 0 (symbol and name): their names are the file's own.
class TGpxReader {
public:
    // Throws as TXmlFileInput does.
    explicit TGpxReader(const std::string& fileName);

    std::function<void(const TGarminWaypoint&)> OnWaypoint;
    std::function<void(const TGarminRoute&)> OnRoute;
    // Unassigned: the points of tracks are checked, but not kept.
    std::function<void(const TGarminTrack&)> OnTrack;

    // Throws TFileError (Parse) naming the line for XML that is not well-formed, a file
    // that is not GPX, a point without lat or lon, a coordinate that is no number or out of
    // range, an elevation or time that cannot be read, and a route or track beyond the limits.
    void Read();

    // For the handlers: fails like Read, at the current line.
    [[noreturn]] void Fail(const QString& reason) const { Input.Fail(reason); }

private:
    template <class TChildHandler>
    void ReadChildren(TChildHandler&& child);
    QXmlStreamReader::TokenType Next();
    void SkipElement();
    QString ElementText();
    double Coordinate(const QString& name, double limit) const;
    float Elevation(const QString& text) const;
    TGarminWaypoint ReadPoint();
    void ReadRoute();
    void ReadTrack();
    void ReadSegment(TGarminTrack& track, bool keep);

    TXmlFileInput Input;
    QString Namespace;  // of the root element; elements of other ones are extensions
};
