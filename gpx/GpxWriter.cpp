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

TGpxWriter::TGpxWriter(const std::string& fileName) : FileName_(fileName), Xml_(&File_) {
    bool opened = false;
    if (fileName == "-") {
        opened = File_.open(stdout, QIODevice::WriteOnly);
    } else {
        File_.setFileName(QString::fromStdString(fileName));
        opened = File_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!opened) throw TFileError(TFileAction::Create, fileName, File_.errorString().toStdString());
    Xml_.setAutoFormatting(true);
    Xml_.setAutoFormattingIndent(1);
    Xml_.writeStartDocument();
    Xml_.writeStartElement(QStringLiteral("gpx"));
    Xml_.writeDefaultNamespace(GpxNamespace);
    Xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    Xml_.writeAttribute(QStringLiteral("creator"), QStringLiteral("Quillon"));
    Commit();
}

void TGpxWriter::WriteWaypoint(const TGarminWaypoint& waypoint) {
    if (!File_.isOpen()) return;
    WritePoint(QStringLiteral("wpt"), waypoint);
    Commit();
}

void TGpxWriter::WriteRoute(const TGarminRoute& route) {
    if (!File_.isOpen()) return;
    Xml_.writeStartElement(QStringLiteral("rte"));
    WriteText(QStringLiteral("name"), route.Name.empty() ? std::to_string(route.Number) : route.Name);
    const auto count = std::min<std::size_t>(std::max(route.Count, 0), route.Points.size());
    for (std::size_t i = 0; i < count; ++i) WritePoint(QStringLiteral("rtept"), route.Points[i]);
    Xml_.writeEndElement();
    Commit();
}

void TGpxWriter::WriteTrack(const TGarminTrack& track) {
    if (!File_.isOpen()) return;
    Xml_.writeStartElement(QStringLiteral("trk"));
    WriteText(QStringLiteral("name"), track.Name);
    const auto count = std::min<std::size_t>(std::max(track.Count, 0), track.Points.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && track.Points[i].NewSegment) Xml_.writeEndElement();
        if (i == 0 || track.Points[i].NewSegment) Xml_.writeStartElement(QStringLiteral("trkseg"));
        WriteTrackPoint(track.Points[i]);
    }
    if (count > 0) Xml_.writeEndElement();
    Xml_.writeEndElement();
    Commit();
}

void TGpxWriter::Finish() {
    if (!File_.isOpen()) return;
    Xml_.writeEndDocument();
    Commit();
    File_.close();
    if (File_.error() != QFileDevice::NoError) Fail(File_.errorString().toStdString());
}

// GPX's order of a point's elements: ele, time, name, cmt.
void TGpxWriter::WritePoint(const QString& tag, const TGarminWaypoint& point) {
    Xml_.writeStartElement(tag);
    WritePosition(point.Latitude, point.Longitude);
    WriteElevationAndTime(point.Altitude, point.Time);
    WriteText(QStringLiteral("name"), point.Name);
    WriteText(QStringLiteral("cmt"), point.Comment);
    Xml_.writeEndElement();
}

void TGpxWriter::WriteTrackPoint(const TGarminTrackPoint& point) {
    Xml_.writeStartElement(QStringLiteral("trkpt"));
    WritePosition(point.Latitude, point.Longitude);
    WriteElevationAndTime(point.Altitude, point.Time);
    Xml_.writeEndElement();
}

void TGpxWriter::WritePosition(double latitude, double longitude) {
    if (!IsGpxPosition(latitude, longitude))
        Fail(HostText(GpxFaults::PositionOutside)
                 .arg(FormatGpxCoordinate(latitude), FormatGpxCoordinate(longitude))
                 .toStdString());
    Xml_.writeAttribute(QStringLiteral("lat"), FormatGpxCoordinate(latitude));
    Xml_.writeAttribute(QStringLiteral("lon"), FormatGpxCoordinate(longitude));
}

void TGpxWriter::WriteElevationAndTime(float altitude, double time) {
    if (HasAltitude(altitude)) Xml_.writeTextElement(QStringLiteral("ele"), FormatGpxElevation(altitude));
    if (HasTime(time)) Xml_.writeTextElement(QStringLiteral("time"), FormatGpxTime(time));
}

void TGpxWriter::WriteText(const QString& tag, const std::string& receiverText) {
    if (!receiverText.empty()) Xml_.writeTextElement(tag, DecodeReceiverText(receiverText));
}

void TGpxWriter::Commit() {
    if (Xml_.hasError() || !File_.flush()) Fail(File_.errorString().toStdString());
}

void TGpxWriter::Fail(const std::string& reason) {
    File_.close();
    throw TFileError(TFileAction::Write, FileName_, reason);
}
