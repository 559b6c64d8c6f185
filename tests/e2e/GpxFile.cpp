/*
 * Reads GPX text into points, routes and tracks by plain string search, and writes a simulator
 * data set out as GPX. ParseGpx cuts the text into elements with Elements, then cuts route and
 * track bodies again in the same way, and Point turns a point's attributes and body into a
 * TGpxPoint. Text is unescaped as it leaves an element and escaped as it enters one. No state is
 * kept between calls.
 */
#include "GpxFile.h"

#include <cctype>
#include <cstdio>

namespace {

// "&amp;" is replaced last: "&amp;lt;" has to become the text "&lt;", and with the ampersand first
// it would go on to become "<". The search resumes one past the replacement, so a fresh "&" is not
// decoded twice.
std::string Unescape(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

// Quotes stay as they are, which is enough for element text; a value placed inside an attribute
// would need them escaped too.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Elements of one kind in order (not nested in each other): their attributes and body. An
// empty element (<trkpt .../>, a point with neither time nor elevation) has no body.
std::vector<std::pair<std::string, std::string>> Elements(const std::string& text, const std::string& tag) {
    std::vector<std::pair<std::string, std::string>> found;
    const std::string open = "<" + tag, close = "</" + tag + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t after = at + open.size();
        const std::size_t gt = text.find('>', after);
        // A tag or element that is cut off ends the search, and the elements found before it are
        // still returned.
        if (gt == std::string::npos) break;
        if (text[after] != '>' && text[after] != '/' && !std::isspace(static_cast<unsigned char>(text[after]))) {
            at = after;  // <rtept> when looking for <rte>
            continue;
        }
        // The slash stands just before ">", so it is left out of the attributes: "<wpt lat="1"/>"
        // gives " lat="1"" and an empty body.
        if (text[gt - 1] == '/') {
            found.emplace_back(text.substr(after, gt - 1 - after), "");
            at = gt + 1;
            continue;
        }
        const std::size_t end = text.find(close, gt);
        if (end == std::string::npos) break;
        found.emplace_back(text.substr(after, gt - after), text.substr(gt + 1, end - gt - 1));
        at = end + close.size();
    }
    return found;
}

// Takes the first match at any depth. A missing element and an empty one both give "".
std::string Element(const std::string& body, const std::string& tag) {
    const auto found = Elements(body, tag);
    return found.empty() ? "" : Unescape(found.front().second);
}

// The leading blank keeps a longer name that ends in this one from matching. For " lat="48.5"" the
// match is at 0, and 0 + 3 + 3 = 6 is where 48.5 starts; stod stops at the closing quote. A
// missing attribute counts as 0, and a value that is no number throws.
double Attribute(const std::string& attributes, const std::string& name) {
    const std::size_t at = attributes.find(" " + name + "=\"");
    return at == std::string::npos ? 0.0 : std::stod(attributes.substr(at + name.size() + 3));
}

TGpxPoint Point(const std::string& attributes, const std::string& body) {
    TGpxPoint p;
    p.Latitude = Attribute(attributes, "lat");
    p.Longitude = Attribute(attributes, "lon");
    p.Name = Element(body, "name");
    p.Comment = Element(body, "cmt");
    const std::string ele = Element(body, "ele");
    if (!ele.empty()) p.Elevation = std::stod(ele);
    p.Time = Element(body, "time");
    return p;
}

std::vector<TGpxPoint> Points(const std::string& text, const std::string& tag) {
    std::vector<TGpxPoint> points;
    for (const auto& [attributes, body] : Elements(text, tag)) points.push_back(Point(attributes, body));
    return points;
}

// The name that stands before the first point.
std::string OwnName(const std::string& body, const std::string& pointTag) {
    // Without the cut, a nameless route would take the name of its first point. With no point at
    // all, find gives npos and the whole body is searched.
    return Element(body.substr(0, body.find("<" + pointTag)), "name");
}

std::string GpxPoint(const char* tag, const TGarminWaypoint& w) {
    char position[96];
    std::snprintf(position, sizeof position, "<%s lat=\"%.9f\" lon=\"%.9f\">", tag, w.Latitude, w.Longitude);
    std::string out = std::string("  ") + position;
    // MissingAltitude marks an unknown height, so the element is left out instead of writing the
    // marker as a height.
    if (w.Altitude != MissingAltitude) out += "<ele>" + std::to_string(w.Altitude) + "</ele>";
    out += "<name>" + Escape(w.Name) + "</name>";
    if (!w.Comment.empty()) out += "<cmt>" + Escape(w.Comment) + "</cmt>";
    return out + "</" + tag + ">\n";
}

}  // namespace

TGpxFile ParseGpx(const std::string& text) {
    TGpxFile gpx;
    gpx.Waypoints = Points(text, "wpt");
    for (const auto& [attributes, body] : Elements(text, "rte"))
        gpx.Routes.push_back({OwnName(body, "rtept"), Points(body, "rtept")});
    for (const auto& [attributes, body] : Elements(text, "trk")) {
        TGpxTrack track{OwnName(body, "trkseg"), {}};
        for (const auto& [segmentAttributes, segment] : Elements(body, "trkseg"))
            track.Segments.push_back(Points(segment, "trkpt"));
        gpx.Tracks.push_back(track);
    }
    return gpx;
}

std::string DataSetGpx(const TSimDataSet& data) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"quillon-e2e\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (const TGarminWaypoint& w : data.Waypoints) out += GpxPoint("wpt", w);
    for (const TSimRoute& r : data.Routes) {
        out += " <rte><name>" + Escape(r.Name) + "</name>\n";
        for (const TGarminWaypoint& p : r.Points) out += GpxPoint("rtept", p);
        out += " </rte>\n";
    }
    return out + "</gpx>\n";
}
