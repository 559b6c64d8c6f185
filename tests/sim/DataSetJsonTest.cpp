// Data set files: what they hold, their defaults, and the messages for broken ones.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "base/QuillonError.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/DateTimeText.h"

namespace {

// Feeds JSON text through ParseDataSet and LoadDataSet and checks the records that come out, how
// the errors begin, and the way back through WaypointToJson and RouteToJson. ParseIsoDateTime and
// FormatIsoDateTime are tested as a pair; their times count days, with the time of day as the
// fraction. The tests share no state. Files on disk are found below QUILLON_SOURCE_DIR or, when
// that is not set, below the current directory, so a run without the variable has to start at the
// source root.
std::filesystem::path SourceDir() {
    const char* dir = std::getenv("QUILLON_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST(DataSetJson, ReadsEveryFieldAndDefaultsTheMissingOnes) {
    const TSimDataSet d = ParseDataSet(R"({
      "waypoints": [{"name": "A", "comment": "C", "lat": 1.5, "lon": -2.25, "alt": 100.5,
                     "proximity": 20, "symbol": 7, "display": 2, "time": "2024-05-01T10:00:30Z"},
                    {"name": "B", "lat": 0, "lon": 0}],
      "routes": [{"name": "R", "number": 3, "points": [{"name": "P", "lat": 1, "lon": 2}]}],
      "tracks": [{"name": "T", "display": false, "color": 4,
                  "points": [{"lat": 1, "lon": 2}, {"lat": 3, "lon": 4, "alt": 5, "new_segment": true,
                              "time": "2024-05-01T10:00:00Z"}]}]})");
    ASSERT_EQ(d.Waypoints.size(), 2u);
    const TGarminWaypoint& a = d.Waypoints[0];
    EXPECT_EQ(a.Name, "A");
    EXPECT_EQ(a.Comment, "C");
    EXPECT_EQ(a.Latitude, 1.5);
    EXPECT_EQ(a.Longitude, -2.25);
    EXPECT_EQ(a.Altitude, 100.5f);
    EXPECT_EQ(a.Proximity, 20.0f);
    EXPECT_EQ(a.Symbol, 7);
    EXPECT_EQ(a.Display, 2);
    // 45413 is 2024-05-01 counted in days from 1899-12-30, and 10:00:30 adds 36030 of 86400
    // seconds. The tolerance of 1e-9 day is less than a tenth of a millisecond.
    EXPECT_NEAR(a.Time, 45413.0 + (10 * 3600 + 30) / 86400.0, 1e-9);
    const TGarminWaypoint& b = d.Waypoints[1];
    EXPECT_EQ(b.Comment, "");
    // A missing altitude gets its own mark, because 0 would be a real height. The symbol likewise
    // falls back to -1, not to 0.
    EXPECT_EQ(b.Altitude, MissingAltitude);
    EXPECT_EQ(b.Symbol, -1);
    EXPECT_EQ(b.Time, 0.0);
    ASSERT_EQ(d.Routes.size(), 1u);
    EXPECT_EQ(d.Routes[0].Number, 3);
    EXPECT_EQ(d.Routes[0].Points[0].Name, "P");
    ASSERT_EQ(d.Tracks.size(), 1u);
    // In a track "display" is true or false, while in a waypoint the same key holds a number.
    EXPECT_FALSE(d.Tracks[0].Display);
    EXPECT_EQ(d.Tracks[0].Color, 4);
    EXPECT_EQ(d.Tracks[0].Points[0].Altitude, MissingAltitude);
    EXPECT_FALSE(d.Tracks[0].Points[0].NewSegment);
    EXPECT_TRUE(d.Tracks[0].Points[1].NewSegment);
}

TEST(DataSetJson, BrokenFilesNameThePlace) {
    // Indices in the reported place count from 0, and a route or track point is named with its
    // parent, as in routes[0].points[0].
    const struct {
        const char* Json;
        const char* Message;
    } cases[] = {
        {"{", "Data set: not valid JSON"},
        {"[]", "Data set: top level: not an object"},
        {R"({"waypoints": {}})", "Data set: top level: \"waypoints\" is not a list"},
        {R"({"waypoints": [{"name": "A", "lon": 1}]})", "Data set: waypoints[0]: \"lat\" missing"},
        {R"({"waypoints": [{"name": 5, "lat": 1, "lon": 1}]})", "Data set: waypoints[0]: \"name\" is not a string"},
        {R"({"routes": [{"points": [{"name": "A", "lat": "x", "lon": 1}]}]})",
         "Data set: routes[0].points[0]: \"lat\" is not a number"},
        {R"({"routes": [{"number": 256}]})", "Data set: routes[0]: \"number\" must be a whole number 0..255"},
        {R"({"tracks": [{"points": [{"lat": 1, "lon": 1, "time": "yesterday"}]}]})",
         "Data set: tracks[0].points[0]: Bad time \"yesterday\""},
        {R"({"tracks": [{"display": 1}]})", "Data set: tracks[0]: \"display\" is not true or false"},
    };
    for (const auto& c : cases) {
        try {
            ParseDataSet(c.Json);
            // Reached only when the parser accepted the text; the loop then goes on with the
            // remaining cases.
            ADD_FAILURE() << c.Json;
        } catch (const TQuillonError& e) {
            // rfind with position 0 can match only at the start, so this compares a prefix.
            // Whatever detail follows, such as the JSON parser's own words, is free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
    // A file that cannot be opened must raise the same exception type as one with broken content.
    EXPECT_THROW(LoadDataSet("/nonexistent/set.json"), TQuillonError);
}

TEST(DataSetJson, IsoTimesRoundTripAndBadOnesAreRefused) {
    for (const char* text :
         {"1989-12-31T00:00:00Z", "2024-02-29T23:59:59Z", "1899-12-30T00:00:00Z", "2100-03-01T12:00:00Z"})
        EXPECT_EQ(FormatIsoDateTime(ParseIsoDateTime(text)), text);
    // Fixes the origin of the day count, which a round trip alone would not notice: a shift made
    // in both directions cancels out.
    EXPECT_EQ(ParseIsoDateTime("1989-12-31T00:00:00Z"), 32873.0);
    // Fractions round to the nearest second, so 00.6 becomes 01. The input may leave out the Z,
    // but the output has it.
    EXPECT_EQ(FormatIsoDateTime(ParseIsoDateTime("2024-05-01T10:00:00.6")), "2024-05-01T10:00:01Z");
    // Refused are an empty text, a date without a time, month 13, an offset other than Z, and hour
    // 24.
    for (const char* bad :
         {"", "2024-05-01", "2024-13-01T00:00:00Z", "2024-05-01T10:00:00+02:00", "2024-05-01T24:00:00Z"})
        EXPECT_THROW(ParseIsoDateTime(bad), TQuillonError) << bad;
}

TEST(DataSetJson, ShippedSetsLoad) {
    const TSimDataSet small = ParseDataSet(BuiltinDataSetJson());
    EXPECT_EQ(small.Waypoints.size(), 6u);
    EXPECT_EQ(small.Routes.size(), 2u);
    EXPECT_EQ(small.Tracks.size(), 2u);
    EXPECT_EQ(LoadDataSet((SourceDir() / "sim/data/small.json").string()).Waypoints.size(), 6u);

    const std::filesystem::path large = SourceDir() / "sim/data/large.json";
    EXPECT_LT(std::filesystem::file_size(large), 1'000'000u);
    const TSimDataSet big = LoadDataSet(large.string());
    // Lower bounds let the large set grow without touching the test, whereas the counts of the
    // small set are exact.
    EXPECT_GE(big.Waypoints.size(), 300u);
    std::size_t points = 0;
    for (const TSimTrack& t : big.Tracks) points += t.Points.size();
    EXPECT_GE(points, 3000u);
}

TEST(DataSetJson, TextIsUtf8InTheFileAndWindows1252InTheRecords) {
    const TSimDataSet d =
        ParseDataSet(R"({"waypoints": [{"name": "Hütte €", "comment": "日本 \u00e9", "lat": 0, "lon": 0}],
                                         "routes": [{"name": "Straße"}]})");
    EXPECT_EQ(d.Waypoints[0].Name, "H\xFCtte \x80");
    EXPECT_EQ(d.Waypoints[0].Comment, "?? \xE9");
    // The literal is split because a hex escape swallows following hex digits: without the break,
    // the e would become part of the escape.
    EXPECT_EQ(d.Routes[0].Name,
              "Stra\xDF"
              "e");
    EXPECT_EQ(WaypointToJson(d.Waypoints[0])["name"], "Hütte €");
    TGarminWaypoint odd = d.Waypoints[0];
    odd.Name = "\x81\x9F";  // undefined in the code page, then Y with diaeresis
    EXPECT_EQ(WaypointToJson(odd)["name"], "?Ÿ");
}

TEST(DataSetJson, WaypointsWriteBackInTheSameShape) {
    TSimDataSet d;
    d.Waypoints.push_back(BlankWaypoint());
    d.Waypoints[0].Name = "X";
    d.Waypoints[0].Latitude = 1.25;
    const TSimRoute route{"R", 4, d.Waypoints};
    // The outer pairs of a string and a value become a JSON object; the inner braces around a
    // single value make a list of one.
    const nlohmann::json text = {{"waypoints", {WaypointToJson(d.Waypoints[0])}}, {"routes", {RouteToJson(route)}}};
    const TSimDataSet back = ParseDataSet(text.dump());
    EXPECT_EQ(back.Waypoints[0].Name, "X");
    EXPECT_EQ(back.Waypoints[0].Latitude, 1.25);
    EXPECT_EQ(back.Waypoints[0].Altitude, MissingAltitude);
    EXPECT_EQ(back.Routes[0].Name, "R");
    EXPECT_EQ(back.Routes[0].Number, 4);
    EXPECT_EQ(back.Routes[0].Points[0].Name, "X");
}

}  // namespace
