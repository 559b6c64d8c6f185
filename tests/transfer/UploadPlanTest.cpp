/*
 * Checks how an upload plan is filled: the names given to what a file leaves unnamed, the running
 * number of route points, and the limits on waypoints, routes and route points. Things are added
 * one after another, and each route remembers the number of its first point, so the order of
 * adding decides the names. An addition beyond a limit throws an error that says which limit it
 * was, and the plan must then be as it was before. The tests reach the large limits by resizing
 * the lists or setting a first point number, without planning that many entries.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "garmin/RouteRecords.h"
#include "transfer/PlannedNames.h"
#include "transfer/UploadPlan.h"

namespace {

TGarminWaypoint Named(const std::string& name) {
    TGarminWaypoint waypoint;
    waypoint.Name = name;
    return waypoint;
}

// The limit that the addition passes; nothing when it is added.
template <class TAdd>
std::optional<TPlanLimit> LimitOf(TAdd add) {
    // Only a limit error is turned into a value; any other exception leaves this function and
    // fails the test.
    try {
        add();
    } catch (const TPlanLimitError& error) {
        return error.Limit;
    }
    return std::nullopt;
}

TEST(UploadPlan, WhatTheFileLeavesUnnamedIsNamedByItsPlace) {
    TUploadPlan plan;
    AddPlannedWaypoint(plan, Named(""));
    AddPlannedWaypoint(plan, Named("HOME"));
    // The number is the place in the list, not a count of unnamed points: HOME takes place 1, so
    // this one becomes WP0002.
    AddPlannedWaypoint(plan, Named(""));
    AddPlannedRoute(plan, "", TLine(2));
    // Fewer names than points are allowed, and the third point gets a default name. Route points
    // are numbered through the whole plan: this route begins at 2, Gipfel uses up number 3, and
    // the next default is RP0004.
    AddPlannedRoute(plan, "Tour", TLine(3), {"", "Gipfel"});
    AddPlannedRoute(plan, "", TLine(1));

    std::vector<std::string> names;
    for (const TGarminWaypoint& w : plan.Waypoints) names.push_back(w.Name);
    for (const TPlannedRoute& r : plan.Routes) {
        names.push_back(r.Name + " from " + std::to_string(r.FirstPointNumber));
        for (const TGarminWaypoint& p : RouteOf(r).Points) names.push_back(p.Name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"WP0000", "HOME", "WP0002", "ROUTE 000 from 0", "RP0000", "RP0001",
                                        "Tour from 2", "RP0002", "Gipfel", "RP0004", "ROUTE 002 from 5", "RP0005"}));
    // The last route begins at 5 and has one point, which makes 6.
    EXPECT_EQ(PlannedRoutePoints(plan), 6);
}

TEST(UploadPlan, NamesGrowPastTheirDigits) {
    struct TCase {
        std::size_t Number;
        std::string Waypoint, Route, Point;
    };
    // The digits are a minimum width, four for points and three for routes; larger numbers grow
    // longer and are never cut.
    for (const TCase& c :
         {TCase{7, "WP0007", "ROUTE 007", "RP0007"}, TCase{999, "WP0999", "ROUTE 999", "RP0999"},
          TCase{1000, "WP1000", "ROUTE 1000", "RP1000"}, TCase{65534, "WP65534", "ROUTE 65534", "RP65534"},
          TCase{999999, "WP999999", "ROUTE 999999", "RP999999"}}) {
        EXPECT_EQ(WaypointName(c.Number), c.Waypoint);
        EXPECT_EQ(RouteName(c.Number), c.Route);
        EXPECT_EQ(RoutePointName(c.Number), c.Point);
        // The buffer form has to give the same name as the string form. The text is taken by the
        // returned length, so no terminating zero is needed.
        char written[MaxPlannedName];
        EXPECT_EQ(std::string(written, WriteRoutePointName(written, c.Number)), c.Point);
    }
}

TEST(UploadPlan, EachLimitIsNamedAndLeavesThePlanAsItWas) {
    TUploadPlan full;
    full.Waypoints.resize(MaxUploadWaypoints);
    EXPECT_EQ(LimitOf([&] { AddPlannedWaypoint(full, {}); }), TPlanLimit::Waypoints);
    EXPECT_EQ(full.Waypoints.size(), static_cast<std::size_t>(MaxUploadWaypoints));
    // With one place free the same addition succeeds, so the limit itself is still allowed.
    full.Waypoints.pop_back();
    EXPECT_EQ(LimitOf([&] { AddPlannedWaypoint(full, {}); }), std::nullopt);

    TUploadPlan routes;
    // One route short of the limit: the first addition fills the plan and the second is refused.
    routes.Routes.resize(MaxPlannedRoutes - 1);
    EXPECT_EQ(LimitOf([&] { AddPlannedRoute(routes, "", {}); }), std::nullopt);
    EXPECT_EQ(LimitOf([&] { AddPlannedRoute(routes, "", {}); }), TPlanLimit::Routes);
    EXPECT_EQ(routes.Routes.size(), static_cast<std::size_t>(MaxPlannedRoutes));

    // Routes planned before, up to ten points short of what one upload takes.
    TUploadPlan points;
    // This route has no points, but its first point number alone makes the plan count as nearly
    // full.
    points.Routes.emplace_back().FirstPointNumber = MaxPlannedRoutePoints - 10;
    // The check refuses 11 points where 10 are left, without adding anything; adding the route
    // itself is refused in the same way.
    EXPECT_EQ(LimitOf([&] { CheckPlannedRoute(points, 11); }), TPlanLimit::RoutePoints);
    EXPECT_EQ(LimitOf([&] { AddPlannedRoute(points, "", TLine(11)); }), TPlanLimit::RoutePoints);
    EXPECT_EQ(points.Routes.size(), 1u);
    // Exactly ten points fill the plan to its limit.
    EXPECT_EQ(LimitOf([&] { AddPlannedRoute(points, "", TLine(10)); }), std::nullopt);
    EXPECT_EQ(PlannedRoutePoints(points), MaxPlannedRoutePoints);
}

TEST(UploadPlan, ARouteFitsWithinItsOwnAndTheFilesLimit) {
    struct TCase {
        // The count is 64 bits wide so that a huge one is compared before it is narrowed: the low
        // 32 bits of 2 to the 40th are zero, which would pass as an empty route. A negative count
        // is refused, while an empty route fits even into a full plan.
        std::int64_t Points;
        std::int32_t Planned;
        bool Fits;
    };
    for (const TCase& c :
         {TCase{0, 0, true}, TCase{-1, 0, false}, TCase{MaxRoutePoints, 0, true}, TCase{MaxRoutePoints + 1, 0, false},
          TCase{10, MaxPlannedRoutePoints - 10, true}, TCase{11, MaxPlannedRoutePoints - 10, false},
          TCase{0, MaxPlannedRoutePoints, true}, TCase{std::int64_t{1} << 40, 0, false}})
        EXPECT_EQ(RouteFits(c.Points, c.Planned), c.Fits) << c.Points << " after " << c.Planned;
}

}  // namespace
