/*
 * Checks how overlay text becomes an upload plan: point symbols turn into waypoints, polylines
 * into routes, missing coordinates into warnings, and input that cannot be planned into a
 * TQuillonError. Small helpers build the sections, PlanUpload reads them, and Printed turns the
 * plan back into text that can be compared as one string. The Symbols count in the closing section
 * decides which sections are looked at, so without it nothing is planned. The tests at the end go
 * through PlanUploadFile, which adds the reading of the file and its name in the messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "OverlayTestSupport.h"
#include "garmin/RouteRecords.h"
#include "overlay/OverlayBlocks.h"
#include "overlay/OverlayFileInput.h"
#include "overlay/OverlayNumbers.h"
#include "overlay/OverlayUploadPlan.h"
#include "overlay/PlanPrinter.h"
#include "tests/platform/Fifo.h"

namespace {

using ::testing::AnyOf;
using ::testing::StartsWith;

// The body has to bring its own line ends. Numbers may repeat, leave gaps or come in any order,
// which several tests rely on.
std::string Section(int number, const std::string& body) {
    return "[Symbol " + std::to_string(number) + "]\r\n" + body;
}
// Takes texts instead of numbers so that unreadable values such as "8,5" can be passed. The order
// is longitude, latitude, the reverse of the printed plan.
std::string Point(const std::string& x, const std::string& y) {
    return "Typ=6\r\nXKoord=" + x + "\r\nYKoord=" + y + "\r\n";
}
// The count is free of the sections actually written; tests set it lower or higher to see which
// symbols are read.
std::string Closing(int symbols) { return "[Overlay]\r\nSymbols=" + std::to_string(symbols) + "\r\n"; }

// The printout holds names and positions but no warnings; those are compared through WarningTexts.
std::string Printed(const TUploadPlan& plan) {
    std::ostringstream out;
    PrintPlan(plan, out);
    return out.str();
}

// Symbols 1 and 3 become WP0000 and WP0001 although a polyline stands between them. Route points
// are numbered across routes: the first route uses RP0000 and RP0001, so the second starts at
// RP0002.
TEST(UploadPlan, WaypointsFirstThenOneRoutePerPolylineWithRunningPointNames) {
    const std::string text = Section(1, Point("8.5", "50.25")) +
                             Section(2, "Typ=3\r\nPunkte=2\r\nXKoord0=1\r\nYKoord0=2\r\nXKoord1=3\r\nYKoord1=4\r\n") +
                             Section(3, "Typ=1\r\nXKoord=-0.5\r\nYKoord=-33\r\n") +
                             Section(4,
                                     "Typ=3\r\nPunkte=3\r\nXKoord0=5\r\nYKoord0=6\r\nXKoord1=7\r\nYKoord1=8\r\n"
                                     "XKoord2=9\r\nYKoord2=10\r\n") +
                             Closing(4);
    const TUploadPlan plan = PlanUpload(text);
    EXPECT_EQ(Printed(plan),
              "WP0000 50.25000000 8.50000000\n"
              "WP0001 -33.00000000 -0.50000000\n"
              "ROUTE 000 2\n"
              "RP0000 2.00000000 1.00000000\n"
              "RP0001 4.00000000 3.00000000\n"
              "ROUTE 001 3\n"
              "RP0002 6.00000000 5.00000000\n"
              "RP0003 8.00000000 7.00000000\n"
              "RP0004 10.00000000 9.00000000\n");

    // The presets of a planned point, for waypoints and route points alike.
    ASSERT_EQ(plan.Routes.size(), 2u);
    // RouteOf makes the full route, with names and presets, from the compact planned one. Index 2
    // is the last point, RP0004.
    const TGarminRoute route = RouteOf(plan.Routes[1]);
    for (const TGarminWaypoint& p : {plan.Waypoints[0], route.Points[2]}) {
        EXPECT_EQ(p.Comment, "");
        EXPECT_EQ(p.Time, 0.0);
        EXPECT_EQ(p.Altitude, MissingAltitude);
        EXPECT_EQ(p.Proximity, 0.0f);
        EXPECT_EQ(p.Symbol, 0);
        EXPECT_EQ(p.Display, 1);
    }
    // The text "ROUTE 001" belongs to the plan and its printout only; the route made from it has
    // no name and number 0.
    EXPECT_EQ(route.Points.size(), 3u);
    EXPECT_EQ(route.Name, "");
    EXPECT_EQ(route.Number, 0);
}

// The coordinates have at most eight decimals, so writing loses nothing and the text read back can
// be compared exactly.
TEST(UploadPlan, WhatTheWriterWroteReadsBackInEveryShapeOfTheFile) {
    TGarminWaypoint waypoint;
    waypoint.Latitude = 51.25;
    waypoint.Longitude = -0.5;
    TGarminTrack track;
    track.Points = {{50.12345678, 7.0, 0, 0, false}, {-33.5, -122.00000001, 0, 0, false}};
    const std::string written = PointSymbolBlock(1, waypoint) + PolylineBlock(2, track) + ClosingSection(2);
    const std::string expected =
        "WP0000 51.25000000 -0.50000000\n"
        "ROUTE 000 2\n"
        "RP0000 50.12345678 7.00000000\n"
        "RP0001 -33.50000000 -122.00000001\n";
    ASSERT_EQ(Printed(PlanUpload(written)), expected);

    std::string lfOnly;
    for (char c : written)
        if (c != '\r') lfOnly += c;
    // In the last shape the written closing section is cut off, so the count of 2 comes from the
    // one at the head. The XKoord under [MapLage] must not leak into a symbol, and the [Symbol 1]
    // at the end loses to the earlier section of that name.
    const std::string otherShapes[] = {
        lfOnly,
        // names in another case, blanks around names and values, no final line end
        "[symbol 1]\n  tYP = 6 \nxkoord=\t-0.5\nYKOORD = 51.25\n[OVERLAY]\nsymbols = 2\n[SYMBOL 2]\ntyp=3\n"
        "punkte=2\nxkoord0=7\nykoord0=50.12345678\nXkoord1=-122.00000001\nyKoord1=-33.5",
        // extra sections and keys, the closing section first, a symbol beyond the count
        "[Overlay]\r\nSymbols=2\r\nVersion=4\r\n[MapLage]\r\nXKoord=99\r\n[Symbol 3]\r\nTyp=1\r\n" +
            written.substr(0, written.find("[Overlay]")) + "; a comment\r\n[Symbol 1]\r\nTyp=1\r\n",
    };
    for (const std::string& text : otherShapes) EXPECT_EQ(Printed(PlanUpload(text)), expected) << text;
}

TEST(UploadPlan, OnlySymbolsUpToTheCountAreLookedAt) {
    // Symbol 3 is missing (Typ 0, skipped); symbol 5 lies beyond the count and is never read,
    // or its decimal comma would end the reading.
    const std::string text =
        Section(1, Point("1", "2")) + Section(2, Point("3", "4")) + Section(5, Point("8,5", "0")) + Closing(3);
    EXPECT_EQ(Printed(PlanUpload(text)), "WP0000 2.00000000 1.00000000\nWP0001 4.00000000 3.00000000\n");

    // The largest possible count with one section present gives one waypoint; the symbols that are
    // not there cause neither points nor an error.
    const std::string huge = Section(1, Point("1", "2")) + "[Overlay]\r\nSymbols=2147483647\r\n";
    EXPECT_EQ(PlanUpload(huge).Waypoints.size(), 1u);
    // A count that is zero, negative or not a number plans no symbols and is not an error.
    for (const char* count : {"0", "-1", "", "x"})
        EXPECT_TRUE(
            PlanUpload(Section(1, Point("1", "2")) + "[Overlay]\r\nSymbols=" + count + "\r\n").Waypoints.empty());
    EXPECT_TRUE(PlanUpload(Section(1, Point("1", "2"))).Waypoints.empty()) << "no Overlay section";
}

// 257 is 256 + 1 and acts as 1, a point; 259 acts as 3, a polyline; 256 acts as 0 and is skipped.
// Values other than 1, 3, 5, 6 and 7 are skipped without an error.
TEST(UploadPlan, OnlyTheLowEightBitsOfTypCount) {
    const struct {
        const char* Typ;
        std::size_t Waypoints;
        std::size_t Routes;
    } cases[] = {
        {"1", 1, 0}, {"5", 1, 0}, {"6", 1, 0}, {"7", 1, 0},   {"257", 1, 0}, {"3", 0, 1},   {"259", 0, 1}, {"0", 0, 0},
        {"2", 0, 0}, {"4", 0, 0}, {"8", 0, 0}, {"255", 0, 0}, {"256", 0, 0}, {"abc", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        // The body has no Punkte, so types 3 and 259 give a route without points, which still
        // counts as a route.
        const TUploadPlan plan =
            PlanUpload(Section(1, std::string("Typ=") + c.Typ + "\r\nXKoord=1\r\nYKoord=2\r\n") + Closing(1));
        EXPECT_EQ(plan.Waypoints.size(), c.Waypoints) << "Typ " << c.Typ;
        EXPECT_EQ(plan.Routes.size(), c.Routes) << "Typ " << c.Typ;
    }
}

TEST(UploadPlan, DecimalCommaFailsAPointSymbolButOnlyVoidsAPolylinePoint) {
    // An unreadable coordinate of a point symbol ends the planning, and the message quotes the
    // value as it stood in the text.
    EXPECT_EQ(ErrorOf([] { PlanUpload(Section(1, Point("8,5", "50")) + Closing(1)); }),
              "'8,5' is not a valid floating point value");
    EXPECT_EQ(ErrorOf([] { PlanUpload(Section(1, Point("8", "")) + Closing(1)); }),
              "'' is not a valid floating point value");

    // The comma in XKoord0 costs the point both coordinates, although YKoord0=50 is readable. The
    // point keeps its place and the name RP0000, so the next one stays RP0001, and symbol 2 is
    // planned as usual.
    const std::string text =
        Section(1, "Typ=3\r\nPunkte=2\r\nXKoord0=8,5\r\nYKoord0=50\r\nXKoord1=1\r\nYKoord1=2\r\n") +
        Section(2, Point("3", "4")) + Closing(2);
    EXPECT_EQ(Printed(PlanUpload(text)),
              "WP0000 4.00000000 3.00000000\nROUTE 000 2\nRP0000 -999.00000000 -999.00000000\n"
              "RP0001 2.00000000 1.00000000\n");
}

// Keeps the order in which the plan holds its warnings, so the comparisons also check that order.
std::vector<std::string> WarningTexts(const TUploadPlan& plan) {
    std::vector<std::string> texts;
    for (const TPlanWarning& warning : plan.Warnings) texts.push_back(PlanWarningText(warning));
    return texts;
}

// Symbol 2 has only X for point 0, only Y for point 1 and nothing for point 2, so the warning
// lists all three, while a coordinate that is present is kept. YKoord9 lies beyond Punkte=3 and is
// ignored. Symbol 3 has no Punkte and gives an empty route without a warning.
TEST(UploadPlan, MissingKeysGiveMinus999ForTheirCoordinateOnly) {
    const std::string text = Section(1, "Typ=6\r\nXKoord=8\r\n") +
                             Section(2, "Typ=3\r\nPunkte=3\r\nXKoord0=1\r\nYKoord1=2\r\nYKoord9=5\r\n") +
                             Section(3, "Typ=3\r\n") + Closing(3);
    const TUploadPlan plan = PlanUpload(text);
    EXPECT_EQ(Printed(plan),
              "WP0000 -999.00000000 8.00000000\n"
              "ROUTE 000 3\n"
              "RP0000 -999.00000000 1.00000000\n"
              "RP0001 2.00000000 -999.00000000\n"
              "RP0002 -999.00000000 -999.00000000\n"
              "ROUTE 001 0\n");
    EXPECT_EQ(WarningTexts(plan),
              (std::vector<std::string>{"Symbol 1 has no XKoord or YKoord: it goes as -999",
                                        "Symbol 2 lacks points 0, 1, 2 of its Punkte=3: they go as -999"}));
}

// Of the 5000 points only point 0 is given. That leaves 4999 missing: ten are named and 4989 are
// counted.
TEST(UploadPlan, WarningOfAHugePolylineNamesTenPointsAndCountsTheRest) {
    const TUploadPlan plan = PlanUpload(Section(1, "Typ=3\r\nPunkte=5000\r\nXKoord0=1\r\nYKoord0=2\r\n") + Closing(1));
    EXPECT_EQ(
        WarningTexts(plan),
        std::vector<std::string>{
            "Symbol 1 lacks points 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 4989 more of its Punkte=5000: they go as -999"});
}

TEST(UploadPlan, ValuesReadAsTheProfileFunctionsReturnThem) {
    // "1.5" and 2044 zeros make exactly 2047 characters, so the cut removes just the "x". If it
    // stayed, the value would be unreadable and the planning would fail.
    const std::string longValue = "1.5" + std::string(2044, '0') + "x";  // cut after 2047 characters
    // The sections that must not be read carry a decimal comma, so reading one would end in an
    // error. In symbol 4, "2 Punkte" counts as 2 and XKoord00 is a different key from XKoord0.
    // YKoord1 without an equals sign counts as missing, which costs only the latitude.
    const std::string text =
        Section(1, "Typ=6\r\nXKoord=\"8.5\"\r\nYKoord='-1'\r\nXKoord=7\r\n") +  // quotes dropped, first key counts
        Section(2, "Typ=6\r\nXKoord=" + longValue + "\r\nYKoord=1\r\n") +
        Section(1, Point("8,5", "8,5")) +        // a second section of the same name is not read
        "[Symbol 03]\r\n" + Point("8,5", "0") +  // not what "Symbol %d" makes of 3
        Section(4, "Typ=3\r\nPunkte=2 Punkte\r\nXKoord00=5\r\nXKoord0=1\r\nYKoord0=2\r\nXKoord1 = 3\r\nYKoord1\r\n") +
        Closing(4);
    EXPECT_EQ(Printed(PlanUpload(text)),
              "WP0000 -1.00000000 8.50000000\n"
              "WP0001 1.00000000 1.50000000\n"
              "ROUTE 000 2\n"
              "RP0000 2.00000000 1.00000000\n"
              "RP0001 -999.00000000 3.00000000\n");
}

TEST(UploadPlan, PointsReadTheSameWhereverTypAndPunkteStand) {
    // Point 0 keeps the first YKoord0, 2 and not 9. Point 1 is voided by its decimal comma, and
    // point 2 has no keys at all.
    const std::string points = "XKoord0=1\r\nYKoord0=2\r\nXKoord1=3\r\nYKoord1=8,5\r\nYKoord0=9\r\n";
    const std::string expected =
        "ROUTE 000 3\nRP0000 2.00000000 1.00000000\nRP0001 -999.00000000 -999.00000000\n"
        "RP0002 -999.00000000 -999.00000000\n";
    // Where the coordinates stand first, neither the type nor the number of points is known when
    // they are met. The last body also repeats Typ, and the first one counts.
    for (const std::string& body :
         {"Typ=3\r\nPunkte=3\r\n" + points, "Punkte=3\r\nTyp=3\r\n" + points, "Typ=3\r\n" + points + "Punkte=3\r\n",
          points + "Punkte=3\r\nTyp=3\r\n", "Punkte=3\r\n" + points + "Typ=3\r\nTyp=6\r\n"})
        EXPECT_EQ(Printed(PlanUpload(Section(1, body) + Closing(1))), expected) << body;
}

// Points of sections that are not planned must not be charged to the limit for the whole file. If
// they were, section 1 with its two points would end in a range error.
TEST(UploadPlan, SectionsNeverPlannedLeavePlannedPointsWhole) {
    // Beyond the count and ahead of the planned one, polylines of all the points one upload
    // plans; then a second section 1 that is not read.
    const auto polyline = [](int number, std::int32_t punkte) {
        return Section(number, "Typ=3\r\nPunkte=" + std::to_string(punkte) + "\r\nXKoord0=5\r\n");
    };
    // With 32767 points per route and 1,000,000 per file this gives 30 full routes; the remaining
    // 16,990 points go into one more polyline.
    const int fullRoutes = MaxPlannedRoutePoints / MaxRoutePoints;
    std::string text;
    // Numbers start at 2 because the closing section counts one symbol, which puts all of these
    // beyond the count.
    for (int number = 2; number <= fullRoutes + 1; ++number) text += polyline(number, MaxRoutePoints);
    text += polyline(fullRoutes + 2, MaxPlannedRoutePoints - fullRoutes * MaxRoutePoints);
    text += Section(1, "Typ=3\r\nPunkte=2\r\nXKoord0=1\r\nYKoord0=2\r\nXKoord1=3\r\nYKoord1=4\r\n");
    text += Section(1, "Typ=3\r\nPunkte=1\r\nXKoord0=7\r\nYKoord0=7\r\n") + Closing(1);
    EXPECT_EQ(Printed(PlanUpload(text)), "ROUTE 000 2\nRP0000 2.00000000 1.00000000\nRP0001 4.00000000 3.00000000\n");
}

TEST(UploadPlan, NegativeOrAbsurdPunkteIsARangeError) {
    // The 64-bit parameter lets the test write 99999999999, which does not fit the 32-bit range
    // and has to be refused like the others.
    const auto polyline = [](int number, std::int64_t punkte) {
        return Section(number, "Typ=3\r\nPunkte=" + std::to_string(punkte) + "\r\n");
    };
    // Up to the most points one route carries: 32767, so that its records count fits 16 bits.
    EXPECT_EQ(PlanUpload(polyline(1, 32767) + Closing(1)).Routes.at(0).Points.size(), 32767u);
    for (std::int64_t punkte : {-1LL, 32768LL, 9999999LL, 2147483647LL, 99999999999LL})
        EXPECT_EQ(ErrorOf([&] { PlanUpload(polyline(1, punkte) + Closing(1)); }), "Range check error") << punkte;

    // All polylines together: full routes up to the file's limit pass, one point more does not.
    const int fullRoutes = MaxPlannedRoutePoints / MaxRoutePoints;
    std::string full;
    for (int i = 1; i <= fullRoutes; ++i) full += polyline(i, MaxRoutePoints);
    // The last route takes what the full ones leave, so the total lands exactly on the limit.
    const std::int32_t rest = MaxPlannedRoutePoints - fullRoutes * MaxRoutePoints;
    const TUploadPlan plan = PlanUpload(full + polyline(fullRoutes + 1, rest) + Closing(fullRoutes + 1));
    // FirstPointNumber counts from 0 across all routes, so adding the size of the last route gives
    // the total number of points.
    EXPECT_EQ(plan.Routes.back().FirstPointNumber + plan.Routes.back().Points.size(), 1'000'000u);
    EXPECT_EQ(ErrorOf([&] { PlanUpload(full + polyline(fullRoutes + 1, rest + 1) + Closing(fullRoutes + 1)); }),
              "Range check error");
}

// Both limits are inclusive: exactly the maximum passes and one symbol more fails. The bodies hold
// only a Typ, since symbols without coordinates count in full.
TEST(UploadPlan, MoreWaypointsOrRoutesThanOneUploadCarriesIsARangeError) {
    const auto sections = [](int count, const std::string& body) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += Section(i, body);
        return text + Closing(count);
    };
    EXPECT_EQ(PlanUpload(sections(MaxUploadWaypoints, "Typ=6\r\n")).Waypoints.size(),
              static_cast<std::size_t>(MaxUploadWaypoints));
    EXPECT_EQ(ErrorOf([&] { PlanUpload(sections(MaxUploadWaypoints + 1, "Typ=6\r\n")); }), "Range check error");
    // Polylines without Punkte have no points, so the limit on routes is reached without touching
    // the one on points.
    EXPECT_EQ(PlanUpload(sections(MaxPlannedRoutes, "Typ=3\r\n")).Routes.size(),
              static_cast<std::size_t>(MaxPlannedRoutes));
    EXPECT_EQ(ErrorOf([&] { PlanUpload(sections(MaxPlannedRoutes + 1, "Typ=3\r\n")); }), "Range check error");
}

// Names count from 0, so the last of 150 is WP0149, while its longitude is the symbol number 150.
TEST(UploadPlan, HundredFiftyPointSymbolsGiveHundredFiftyWaypoints) {
    std::string text;
    for (int i = 1; i <= 150; ++i) text += Section(i, Point(std::to_string(i), "0"));
    const TUploadPlan plan = PlanUpload(text + Closing(150));
    ASSERT_EQ(plan.Waypoints.size(), 150u);
    EXPECT_EQ(plan.Waypoints.front().Name, "WP0000");
    EXPECT_EQ(plan.Waypoints.back().Name, "WP0149");
    EXPECT_EQ(plan.Waypoints.back().Longitude, 150.0);
}

// The plan is filled by hand because names read from overlay text are the running ones, while this
// test needs long and individual names.
TEST(UploadPlan, PrintsLargePlansAndLongNamesWhole) {
    TUploadPlan plan;
    plan.Waypoints.resize(2);
    plan.Waypoints[0].Name = std::string(100'000, 'N');  // longer than any buffer on the way
    plan.Waypoints[1].Name = "WP0001";
    plan.Waypoints[1].Latitude = -0.5;
    // The reference stays valid only as long as no further route is added to the plan.
    TPlannedRoute& route = plan.Routes.emplace_back();
    route.Name = "ROUTE 000";
    // Starting at 9998 takes the running number past four digits: the points are RP9998, Bahnhof,
    // RP10000. A point with its own name still uses up its number.
    route.FirstPointNumber = 9998;
    // For the first point -i is the integer 0, so its longitude is a plain zero and prints without
    // a minus sign.
    for (int i = 0; i < 20'000; ++i) route.Points.push_back({i * 1e-3, -i * 1e-3});
    // An empty entry means a running name, and so does a point beyond the end of this shorter
    // list.
    route.PointNames = {"", "Bahnhof", "", std::string(70'000, 'H')};  // the rest take running names

    std::string expected = plan.Waypoints[0].Name + " 0.00000000 0.00000000\nWP0001 -0.50000000 0.00000000\n";
    expected += "ROUTE 000 20000\n";
    for (const TGarminWaypoint& point : RouteOf(route).Points)
        expected +=
            point.Name + ' ' + FormatCoordinate(point.Latitude) + ' ' + FormatCoordinate(point.Longitude) + '\n';
    // The expected text is built with RouteOf and FormatCoordinate, so an error in those could
    // hide on both sides. This literal start guards against that.
    ASSERT_NE(expected.find("ROUTE 000 20000\nRP9998 0.00000000 0.00000000\nBahnhof 0.00100000 -0.00100000\nRP10000 "),
              std::string::npos);
    EXPECT_EQ(Printed(plan), expected);
}

TEST(UploadPlanFile, ReadsTheFileOrSaysWhyNot) {
    TTempDir dir;
    const std::string file = dir / "upload.ovl";
    WriteFile(file, Section(1, Point("1", "2")) + Closing(1));
    EXPECT_EQ(Printed(PlanUploadFile(file)), "WP0000 2.00000000 1.00000000\n");

    const std::string missing = dir / "missing.ovl";
    EXPECT_EQ(ErrorOf([&] { PlanUploadFile(missing); }),
              "Cannot open '" + missing + "': " + std::generic_category().message(ENOENT));
    // A folder: Linux opens it and fails to read, Windows refuses to open it.
    EXPECT_THAT(ErrorOf([&] { PlanUploadFile(dir / ""); }), AnyOf(StartsWith("Cannot open '" + (dir / "") + "': "),
                                                                  StartsWith("Cannot read '" + (dir / "") + "': ")));
    // Twice the limit passed below. The size is checked before anything is planned, as the
    // constructor alone throws.
    WriteFile(file, std::string(2 * 1024 * 1024, ' '));
    EXPECT_EQ(ErrorOf([&] { TOverlayFileInput(file, 1024 * 1024); }), "'" + file + "' is too large (more than 1 MB)");
    // An empty file is no error and gives an empty plan.
    WriteFile(file, "");
    EXPECT_TRUE(PlanUploadFile(file).Waypoints.empty());
    // Errors from the planning get the file name in front, which PlanUpload by itself cannot know.
    const std::string comma = dir / "comma.ovl";
    WriteFile(comma, Section(1, Point("8,5", "2")) + Closing(1));
    EXPECT_EQ(ErrorOf([&] { PlanUploadFile(comma); }),
              "Error in '" + comma + "': '8,5' is not a valid floating point value");
}

// The device never reports an end, so the limit has to stop the reading itself; a reader that
// first waits for the end would hang here.
TEST(UploadPlanFile, RefusesAnEndlessFile) {
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this system";
    EXPECT_EQ(ErrorOf([] { TOverlayFileInput("/dev/zero", 1024 * 1024); }),
              "'/dev/zero' is too large (more than 1 MB)");
}

TEST(UploadPlanFile, ReadsWhatAPipeDeliversToItsEnd) {
    TTempDir dir;
    const std::string fifo = dir / "upload.fifo";
    if (!MakeFifo(fifo)) GTEST_SKIP() << "no named pipes in the file system here";
    std::string text;
    // The text comes to about 130 kB, more than the 64 KiB a Linux pipe holds by default, so it
    // arrives in pieces and one read is not enough.
    for (int i = 1; i <= 3000; ++i) text += Section(i, Point(std::to_string(i), "0"));
    text += Closing(3000);
    // Opening a pipe for writing waits until somebody opens it for reading, so the writer needs a
    // thread of its own.
    std::thread writer([&] { WriteFile(fifo, text); });
    const TUploadPlan plan = PlanUploadFile(fifo);
    // Joins before the assertions: a failing ASSERT leaves the function, and destroying a thread
    // that is still joinable terminates the program.
    writer.join();
    ASSERT_EQ(plan.Waypoints.size(), 3000u);
    EXPECT_EQ(plan.Waypoints.back().Longitude, 3000.0);
}

}  // namespace
