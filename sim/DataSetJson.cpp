/*
 * Reads a JSON data set into the simulator's structures and writes received records back as JSON.
 * ParseDataSet parses the whole text first, then walks the three top-level lists, and each element
 * goes down through its own parser to small field readers that check the JSON type before
 * converting. The place of the element, such as routes[0].points[2], is built on the way down and
 * handed along, so that a failure deep inside can still name where it happened. Values that mean
 * "not known" get fixed markers when read, and the writers leave them out again.
 */
#include "sim/DataSetJson.h"

#include <fstream>
#include <sstream>

#include "base/QuillonError.h"
#include "garmin/records/CodePage1252.h"
#include "sim/DateTimeText.h"

using nlohmann::json;

namespace {

// Being noreturn, it can end a branch or a catch block in functions that return a value, such as
// OptionalTime.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw TQuillonError("Data set: " + where + ": " + what);
}

// The result refers into the object and lives only as long as it does. A key whose value is null
// counts as present and is then turned down by the caller's type check.
const json& Required(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) Fail(where, std::string("\"") + key + "\" missing");
    return object.at(key);
}

double Number(const json& value, const std::string& where, const char* key) {
    if (!value.is_number()) Fail(where, std::string("\"") + key + "\" is not a number");
    return value.get<double>();
}

// The fallback stands in for an absent key only; a key that is there with a wrong type is an
// error.
double OptionalNumber(const json& object, const char* key, double fallback, const std::string& where) {
    return object.contains(key) ? Number(object.at(key), where, key) : fallback;
}

// Both bounds are inclusive and are checked before the callers cast the result to a narrower type.
std::int64_t OptionalInteger(const json& object, const char* key, std::int64_t fallback, std::int64_t low,
                             std::int64_t high, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    // The type test comes first, so that get runs on integers only. A number written as 2.0 is a
    // floating-point value to the library and is refused.
    if (!value.is_number_integer() || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high)
        Fail(where, std::string("\"") + key + "\" must be a whole number " + std::to_string(low) + ".." +
                        std::to_string(high));
    return value.get<std::int64_t>();
}

// The check keeps the library's own type error from arising in get: ParseDataSet translates parse
// errors only, so that one would leave without a place.
std::string Text(const json& value, const char* key, const std::string& where) {
    if (!value.is_string()) Fail(where, std::string("\"") + key + "\" is not a string");
    return Utf8ToWindows1252(value.get<std::string>(), TUnassigned1252::QuestionMark);
}

std::string OptionalString(const json& object, const char* key, const std::string& where) {
    return object.contains(key) ? Text(object.at(key), key, where) : std::string();
}

bool OptionalBool(const json& object, const char* key, bool fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    if (!object.at(key).is_boolean()) Fail(where, std::string("\"") + key + "\" is not true or false");
    return object.at(key).get<bool>();
}

// An absent time and an empty string both give 0.0, the mark for "no time" that the writers test
// for.
double OptionalTime(const json& object, const std::string& where) {
    const std::string text = OptionalString(object, "time", where);
    if (text.empty()) return 0.0;
    try {
        // The date parser knows only the text it was given, so its message is caught and thrown
        // again with the place in front.
        return ParseIsoDateTime(text);
    } catch (const TQuillonError& e) {
        Fail(where, e.what());
    }
}

const json& Array(const json& object, const char* key, const std::string& where) {
    // Static because a reference to it is returned; a local array would be gone by the time the
    // caller loops over it.
    static const json empty = json::array();
    if (!object.contains(key)) return empty;
    if (!object.at(key).is_array()) Fail(where, std::string("\"") + key + "\" is not a list");
    return object.at(key);
}

void RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "not an object");
}

// Indexes count from 0, and an empty parent gets no dot: the fourth waypoint is "waypoints[3]", a
// point inside a route "routes[0].points[2]".
std::string Place(const std::string& parent, const char* key, std::size_t index) {
    return parent + (parent.empty() ? "" : ".") + key + "[" + std::to_string(index) + "]";
}

TGarminWaypoint ParseWaypoint(const json& object, const std::string& where) {
    RequireObject(object, where);
    // Fields that have no key in the JSON keep the values set here.
    TGarminWaypoint w = BlankWaypoint();
    w.Name = Text(Required(object, "name", where), "name", where);
    w.Comment = OptionalString(object, "comment", where);
    w.Latitude = Number(Required(object, "lat", where), where, "lat");
    w.Longitude = Number(Required(object, "lon", where), where, "lon");
    // 0 is a real altitude, so an absent one needs a marker of its own, which WaypointToJson
    // recognises and leaves out.
    w.Altitude = static_cast<float>(OptionalNumber(object, "alt", MissingAltitude, where));
    w.Proximity = static_cast<float>(OptionalNumber(object, "proximity", 0.0, where));
    // -1 is both the default and the lowest value allowed, because WaypointToJson writes the
    // symbol even when it was never set.
    w.Symbol = static_cast<std::int32_t>(OptionalInteger(object, "symbol", -1, -1, 65535, where));
    w.Display = static_cast<std::int32_t>(OptionalInteger(object, "display", 0, 0, 2, where));
    w.Time = OptionalTime(object, where);
    return w;
}

TSimRoute ParseRoute(const json& object, const std::string& where) {
    RequireObject(object, where);
    TSimRoute route;
    route.Name = OptionalString(object, "name", where);
    // The limit of 255 matters later: RouteDownload sends the number as a single byte.
    route.Number = static_cast<std::int32_t>(OptionalInteger(object, "number", 0, 0, 255, where));
    const json& points = Array(object, "points", where);
    for (std::size_t i = 0; i < points.size(); ++i)
        route.Points.push_back(ParseWaypoint(points[i], Place(where, "points", i)));
    return route;
}

TGarminTrackPoint ParseTrackPoint(const json& object, const std::string& where) {
    RequireObject(object, where);
    TGarminTrackPoint p;
    p.Latitude = Number(Required(object, "lat", where), where, "lat");
    p.Longitude = Number(Required(object, "lon", where), where, "lon");
    p.Altitude = static_cast<float>(OptionalNumber(object, "alt", MissingAltitude, where));
    p.Time = OptionalTime(object, where);
    p.NewSegment = OptionalBool(object, "new_segment", false, where);
    return p;
}

TSimTrack ParseTrack(const json& object, const std::string& where) {
    RequireObject(object, where);
    TSimTrack track;
    track.Name = OptionalString(object, "name", where);
    track.Display = OptionalBool(object, "display", true, where);
    track.Color = static_cast<std::uint8_t>(OptionalInteger(object, "color", 0xFF, 0, 255, where));
    const json& points = Array(object, "points", where);
    for (std::size_t i = 0; i < points.size(); ++i)
        track.Points.push_back(ParseTrackPoint(points[i], Place(where, "points", i)));
    return track;
}

}  // namespace

// The result is built in a local, so an error anywhere gives the caller no partial data set. Keys
// that are not asked for are ignored.
TSimDataSet ParseDataSet(std::string_view jsonText) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        throw TQuillonError(std::string("Data set: not valid JSON: ") + e.what());
    }
    // Needed because contains is simply false on anything but an object: a file holding just a
    // list would otherwise pass as an empty data set.
    RequireObject(root, "top level");
    TSimDataSet data;
    const json& waypoints = Array(root, "waypoints", "top level");
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        data.Waypoints.push_back(ParseWaypoint(waypoints[i], Place("", "waypoints", i)));
    const json& routes = Array(root, "routes", "top level");
    for (std::size_t i = 0; i < routes.size(); ++i)
        data.Routes.push_back(ParseRoute(routes[i], Place("", "routes", i)));
    const json& tracks = Array(root, "tracks", "top level");
    for (std::size_t i = 0; i < tracks.size(); ++i)
        data.Tracks.push_back(ParseTrack(tracks[i], Place("", "tracks", i)));
    return data;
}

TSimDataSet LoadDataSet(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw TQuillonError("Cannot read data set " + path);
    std::ostringstream text;
    // An empty file adds no characters here, and the empty text is then refused by the JSON
    // parser.
    text << file.rdbuf();
    try {
        return ParseDataSet(text.str());
    } catch (const TQuillonError& e) {
        // Puts the path before the place, giving for example: path: Data set: waypoints[0]: "lat"
        // missing.
        throw TQuillonError(path + ": " + e.what());
    }
}

json WaypointToJson(const TGarminWaypoint& w) {
    json out = {{"name", Windows1252ToUtf8(w.Name, TUnassigned1252::QuestionMark)},
                {"comment", Windows1252ToUtf8(w.Comment, TUnassigned1252::QuestionMark)},
                {"lat", w.Latitude},
                {"lon", w.Longitude},
                {"proximity", w.Proximity},
                {"symbol", w.Symbol},
                {"display", w.Display}};
    if (w.Altitude != MissingAltitude) out["alt"] = w.Altitude;
    // Written out, the marker 0.0 would become 1899-12-30T00:00:00Z and read like a real date.
    if (w.Time != 0.0) out["time"] = FormatIsoDateTime(w.Time);
    return out;
}

json RouteToJson(const TSimRoute& route) {
    // Starting from an explicit array makes a route without points write []. A default json value
    // would be null, which Array refuses as not a list.
    json points = json::array();
    for (const TGarminWaypoint& p : route.Points) points.push_back(WaypointToJson(p));
    return {{"name", Windows1252ToUtf8(route.Name, TUnassigned1252::QuestionMark)},
            {"number", route.Number},
            {"points", points}};
}

json TrackToJson(const TSimTrack& track) {
    json points = json::array();
    for (const TGarminTrackPoint& p : track.Points) {
        json point = {{"lat", p.Latitude}, {"lon", p.Longitude}};
        if (p.Altitude != MissingAltitude) point["alt"] = p.Altitude;
        if (p.Time != 0.0) point["time"] = FormatIsoDateTime(p.Time);
        // False is what ParseTrackPoint assumes for an absent key, so only true is written.
        if (p.NewSegment) point["new_segment"] = true;
        points.push_back(point);
    }
    return {{"name", Windows1252ToUtf8(track.Name, TUnassigned1252::QuestionMark)}, {"points", points}};
}
