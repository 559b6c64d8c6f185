/*
 * Writes waypoints, routes and tracks to a GPX file as they arrive. The constructor opens the file
 * and the root element, each Write call adds one complete element and ends in Commit, and Finish
 * closes the root, without which the document stays incomplete. Whether the file is open is the
 * shared state: Fail and Finish close it, and later calls then return without doing anything.
 */
#include "gpx/GpxWriter.h"

#include <algorithm>
#include <cstdio>

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxText.h"
#include "gpx/GpxValues.h"
#include "host/HostText.h"

namespace {

const QString GpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");

}  // namespace

// Xml writes through a pointer to File, so File has to stay declared before it in the class.
TGpxWriter::TGpxWriter(const std::string& fileName) : FileName(fileName), Xml(&File) {
    bool opened = false;
    if (fileName == "-") {
        // Opened from an existing handle, so closing File later leaves stdout itself open.
        opened = File.open(stdout, QIODevice::WriteOnly);
    } else {
        File.setFileName(QString::fromStdString(fileName));
        opened = File.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!opened) throw TFileError(TFileAction::Create, fileName, File.errorString().toStdString());
    Xml.setAutoFormatting(true);
    Xml.setAutoFormattingIndent(1);
    Xml.writeStartDocument();
    Xml.writeStartElement(QStringLiteral("gpx"));
    // Must follow the start of gpx so that the namespace is declared on that element and holds for
    // everything inside it.
    Xml.writeDefaultNamespace(GpxNamespace);
    Xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    Xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Quillon"));
    Commit();
}

void TGpxWriter::WriteWaypoint(const TGarminWaypoint& waypoint) {
    if (!File.isOpen()) return;
    WritePoint(QStringLiteral("wpt"), waypoint);
    Commit();
}

void TGpxWriter::WriteRoute(const TGarminRoute& route) {
    if (!File.isOpen()) return;
    Xml.writeStartElement(QStringLiteral("rte"));
    // An unnamed route with Number 7 is written with the name 7.
    WriteText(QStringLiteral("name"), route.Name.empty() ? std::to_string(route.Number) : route.Name);
    for (const TGarminWaypoint& point : route.Points) WritePoint(QStringLiteral("rtept"), point);
    Xml.writeEndElement();
    Commit();
}

void TGpxWriter::WriteTrack(const TGarminTrack& track) {
    if (!File.isOpen()) return;
    Xml.writeStartElement(QStringLiteral("trk"));
    WriteText(QStringLiteral("name"), track.Name);
    for (std::size_t i = 0; i < track.Points.size(); ++i) {
        // With the flags true, false, true, a trkseg opens at point 0, closes and reopens at point
        // 2, and closes after the loop. The first point opens one even if its flag is false; a
        // track without points gets none.
        if (i > 0 && track.Points[i].NewSegment) Xml.writeEndElement();
        if (i == 0 || track.Points[i].NewSegment) Xml.writeStartElement(QStringLiteral("trkseg"));
        WriteTrackPoint(track.Points[i]);
    }
    if (!track.Points.empty()) Xml.writeEndElement();
    Xml.writeEndElement();
    Commit();
}

void TGpxWriter::Finish() {
    if (!File.isOpen()) return;
    Xml.writeEndDocument();
    Commit();
    File.close();
    // Closing can still hit a write error, so the check comes after it.
    if (File.error() != QFileDevice::NoError) Fail(File.errorString().toStdString());
}

// GPX's order of a point's elements: ele, time, name, cmt.
void TGpxWriter::WritePoint(const QString& tag, const TGarminWaypoint& point) {
    Xml.writeStartElement(tag);
    // Position values are attributes, so they must be written before any child element closes the
    // start tag.
    WritePosition(point.Latitude, point.Longitude);
    WriteElevationAndTime(point.Altitude, point.Time);
    WriteText(QStringLiteral("name"), point.Name);
    WriteText(QStringLiteral("cmt"), point.Comment);
    Xml.writeEndElement();
}

void TGpxWriter::WriteTrackPoint(const TGarminTrackPoint& point) {
    Xml.writeStartElement(QStringLiteral("trkpt"));
    WritePosition(point.Latitude, point.Longitude);
    WriteElevationAndTime(point.Altitude, point.Time);
    Xml.writeEndElement();
}

void TGpxWriter::WritePosition(double latitude, double longitude) {
    // NaN fails this test too, as its comparisons are false. The point's start tag is already
    // written by then, so the file ends in an unfinished element.
    if (!IsGpxPosition(latitude, longitude))
        Fail(HostText(GpxFaults::PositionOutside)
                 .arg(FormatGpxCoordinate(latitude), FormatGpxCoordinate(longitude))
                 .toStdString());
    Xml.writeAttribute(QStringLiteral("lat"), FormatGpxCoordinate(latitude));
    Xml.writeAttribute(QStringLiteral("lon"), FormatGpxCoordinate(longitude));
}

void TGpxWriter::WriteElevationAndTime(float altitude, double time) {
    if (HasAltitude(altitude)) Xml.writeTextElement(QStringLiteral("ele"), FormatGpxElevation(altitude));
    if (HasTime(time)) Xml.writeTextElement(QStringLiteral("time"), FormatGpxTime(time));
}

void TGpxWriter::WriteText(const QString& tag, const std::string& receiverText) {
    // Empty text writes no element at all.
    if (!receiverText.empty()) Xml.writeTextElement(tag, DecodeReceiverText(receiverText));
}

void TGpxWriter::Commit() {
    // Flushing after each record brings a write failure out at that record, not at some later one.
    if (Xml.hasError() || !File.flush()) Fail(File.errorString().toStdString());
}

void TGpxWriter::Fail(const std::string& reason) {
    // The reason was copied by the caller before this close, which resets the file's error. The
    // closed file is also what stops later Write and Finish calls.
    File.close();
    throw TFileError(TFileAction::Write, FileName, reason);
}
