/*
 * Walks a GPX file token by token and turns its elements into waypoint, route and track records
 * for the assigned handlers. Read finds the root and remembers its namespace; from there
 * ReadChildren drives each level, passing child names to a lambda that calls the next reader down.
 * The methods share one input position, so each of them must leave it at the end of the element it
 * was called for. Errors leave through Fail as exceptions, after earlier records may already have
 * been handed out.
 */
#include "gpx/GpxReader.h"

#include <cmath>

#include "garmin/RouteRecords.h"
#include "garmin/records/FieldRules.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxValues.h"
#include "host/HostText.h"
#include "host/Windows1252.h"

TGpxReader::TGpxReader(const std::string& fileName) : Input(fileName) {}

// Up to the end of the element just started. The handler gets each child element of GPX's
// namespace at its start and reads it to its end; others (extensions) are skipped.
template <class TChildHandler>
void TGpxReader::ReadChildren(TChildHandler&& child) {
    // The handler must consume its child up to the end tag. If it returned early, that child's end
    // tag would be taken for the parent's and the loop would stop too soon.
    for (;;) {
        const QXmlStreamReader::TokenType token = Next();
        if (token == QXmlStreamReader::EndElement) return;
        if (token != QXmlStreamReader::StartElement) continue;
        if (Input.Xml().namespaceUri() == Namespace)
            child(Input.Xml().name());
        else
            SkipElement();
    }
}

void TGpxReader::Read() {
    // Next throws on an invalid token, so this loop does not spin on input that ends or breaks
    // before a first element.
    while (Next() != QXmlStreamReader::StartElement) {}
    const QXmlStreamReader& xml = Input.Xml();
    if (xml.name() != u"gpx") Fail(HostText(GpxFaults::NotGpx).arg(xml.qualifiedName()));
    // The view is valid only until the reader moves on, hence the copy. ReadChildren compares
    // every child with it, so it must be set before the call below.
    Namespace = xml.namespaceUri().toString();
    // What follows the root element does not matter.
    ReadChildren([this](QStringView name) {
        if (name == u"wpt") {
            const TGarminWaypoint waypoint = ReadPoint();
            if (OnWaypoint) OnWaypoint(waypoint);
        } else if (name == u"rte") {
            ReadRoute();
        } else if (name == u"trk") {
            ReadTrack();
        } else {
            SkipElement();
        }
    });
}

QXmlStreamReader::TokenType TGpxReader::Next() {
    const QXmlStreamReader::TokenType token = Input.Next();
    if (token == QXmlStreamReader::Invalid) Fail(Input.Xml().errorString());
    return token;
}

void TGpxReader::SkipElement() {
    // Depth starts at 1 for the element already open. For an outer element holding one empty child
    // it goes 2, 1, 0 and stops at the outer end tag.
    for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType token = Next();
        if (token == QXmlStreamReader::StartElement) ++depth;
        if (token == QXmlStreamReader::EndElement) --depth;
    }
}

// Text and CDATA of the element just started, without blanks around; child elements are skipped.
QString TGpxReader::ElementText() {
    QString text;
    for (;;) {
        const QXmlStreamReader::TokenType token = Next();
        if (token == QXmlStreamReader::EndElement) break;
        if (token == QXmlStreamReader::StartElement) SkipElement();
        // After SkipElement, token still holds StartElement, so the skipped child adds no text
        // here.
        if (token != QXmlStreamReader::Characters) continue;
        text += Input.Xml().text();
        // Tested after every piece, since text may arrive in several, so an endless text fails
        // early. Blanks count, as trimming comes later.
        if (text.size() > MaxGpxTextLength) Fail(HostText(GpxFaults::TextTooLong).arg(MaxGpxTextLength));
    }
    return text.trimmed();
}

double TGpxReader::Coordinate(const QString& name, double limit) const {
    const QXmlStreamReader& xml = Input.Xml();
    const QString element = xml.qualifiedName().toString();
    if (!xml.attributes().hasAttribute(name)) Fail(HostText(GpxFaults::MissingAttribute).arg(element, name));
    const QStringView text = xml.attributes().value(name);
    const auto value = ParseGpxDecimal(text);
    if (!value) Fail(HostText(GpxFaults::NotANumber).arg(name, text, element));
    // The limits themselves are allowed: a latitude of 90 or -90 passes, 90.5 fails.
    if (std::abs(*value) > limit) Fail(HostText(GpxFaults::OutOfRange).arg(name, text, element).arg(limit));
    return *value;
}

float TGpxReader::Elevation(const QString& text) const {
    const auto value = ParseGpxDecimal(text);
    if (!value) Fail(HostText(GpxFaults::BadElevation).arg(text));
    // Beyond the formats' no-value mark a float cannot hold it, and it would mean none anyway.
    return std::abs(*value) < MissingValue ? AltitudeIn(static_cast<float>(*value)) : MissingAltitude;
}

TGarminWaypoint TGpxReader::ReadPoint() {
    TGarminWaypoint point;
    // The attributes must be read before ReadChildren, which moves the input past the start tag
    // that carries them.
    point.Latitude = Coordinate(QStringLiteral("lat"), 90.0);
    point.Longitude = Coordinate(QStringLiteral("lon"), 180.0);
    // Set before the children are read, so it stays when there is no ele. If an element occurs
    // twice, the last one wins.
    point.Altitude = MissingAltitude;
    point.Symbol = -1;
    ReadChildren([&](QStringView name) {
        if (name == u"name") {
            point.Name = ToWindows1252(ElementText());
        } else if (name == u"cmt") {
            point.Comment = ToWindows1252(ElementText());
        } else if (name == u"ele") {
            point.Altitude = Elevation(ElementText());
        } else if (name == u"time") {
            const QString text = ElementText();
            const auto value = ParseGpxTime(text);
            if (!value) Fail(HostText(GpxFaults::BadTime).arg(text));
            point.Time = *value;
        } else {
            SkipElement();
        }
    });
    return point;
}

void TGpxReader::ReadRoute() {
    TGarminRoute route;
    ReadChildren([&](QStringView name) {
        if (name == u"name") {
            route.Name = ToWindows1252(ElementText());
        } else if (name == u"rtept") {
            // Tested before the point is read: a route of exactly MaxRoutePoints passes, and the
            // next rtept fails at its start.
            if (route.Points.size() == MaxRoutePoints)
                Fail(HostText(GpxFaults::TooManyRoutePoints).arg(MaxRoutePoints));
            route.Points.push_back(ReadPoint());
        } else {
            SkipElement();
        }
    });
    if (OnRoute) OnRoute(route);
}

void TGpxReader::ReadTrack() {
    const bool keep = static_cast<bool>(OnTrack);
    TGarminTrack track;
    ReadChildren([&](QStringView name) {
        if (name == u"name")
            track.Name = ToWindows1252(ElementText());
        else if (name == u"trkseg")
            ReadSegment(track, keep);
        else
            SkipElement();
    });
    if (keep) OnTrack(track);
}

void TGpxReader::ReadSegment(TGarminTrack& track, bool keep) {
    // Restarts for each trkseg, so two segments of two points give the flags true, false, true,
    // false. A segment without points leaves no trace in the track.
    bool first = true;
    ReadChildren([&](QStringView name) {
        if (name != u"trkpt") return SkipElement();
        // The point is read even when it is not kept: that checks its values and moves the input
        // to its end tag.
        const TGarminWaypoint point = ReadPoint();
        if (!keep) return;
        // The points of all segments of the track count together here.
        if (track.Points.size() == MaxGpxTrackPoints)
            Fail(HostText(GpxFaults::TooManyTrackPoints).arg(MaxGpxTrackPoints));
        track.Points.push_back({point.Latitude, point.Longitude, point.Time, point.Altitude, first});
        first = false;
    });
}
