#pragma once

#include <QFile>
#include <QXmlStreamWriter>
#include <string>

#include "transfer/DownloadWriter.h"

// The GPX 1.1 file of one download, written as the records arrive: waypoints as wpt, routes as
// rte, tracks as trk with one trkseg per new-segment flag. GPX wants waypoints, routes and
// tracks in that order, the order of a download. Every record is flushed and checked: a
// failure (a full disk) throws TFileError naming the file and releases it, and later
// records are not written.
class TGpxWriter final : public TDownloadWriter {
public:
    // Replaces an existing file's content or creates the file; "-" is standard output.
    // Throws TFileError (Create) with the system's reason.
    explicit TGpxWriter(const std::string& fileName);

    // A position outside GPX's ranges (an overlay's -999 for a missing key) throws as well.
    void WriteWaypoint(const TGarminWaypoint& waypoint) override;
    // A route without a name is named by its number.
    void WriteRoute(const TGarminRoute& route) override;
    void WriteTrack(const TGarminTrack& track) override;
    void Finish() override;

private:
    void WritePoint(const QString& tag, const TGarminWaypoint& point);
    void WriteTrackPoint(const TGarminTrackPoint& point);
    void WritePosition(double latitude, double longitude);
    void WriteElevationAndTime(float altitude, double time);
    void WriteText(const QString& tag, const std::string& receiverText);
    // Flushes what the record wrote and checks it.
    void Commit();
    [[noreturn]] void Fail(const std::string& reason);

    std::string FileName;
    QFile File;
    QXmlStreamWriter Xml;
};
