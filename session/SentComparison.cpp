/*
 * Keeps a copy of the part of a plan that the receiver took, under the names it went by, and
 * compares it with records read back. The constructor does the cutting and renaming once, so
 * Differing can match names directly. What Differing returns is itself a plan, which can be sent
 * again or turned into names by RecordNames.
 */
#include "session/SentComparison.h"

#include <algorithm>
#include <cmath>

#include "garmin/RouteRecords.h"
#include "garmin/records/Conversions.h"

namespace {

std::string SentName(const std::map<std::string, std::string>& renamed, const std::string& name) {
    const auto found = renamed.find(name);
    return found == renamed.end() ? name : found->second;
}

// Within one semicircle, the step of a receiver's positions.
bool SamePlace(const TGarminWaypoint& a, const TGarminWaypoint& b) {
    // A position comes back rounded to whole semicircles, so testing the degrees for equality
    // would report good records as different.
    static const double positionStep = SemicirclesToDegrees(1);
    return std::abs(a.Latitude - b.Latitude) <= positionStep && std::abs(a.Longitude - b.Longitude) <= positionStep;
}

bool SamePoint(const TGarminWaypoint& sent, const TGarminWaypoint& read) {
    return sent.Name == read.Name && SamePlace(sent, read);
}

// A receiver keeps a route's name upper-cased, and cut to its field.
bool NamedAlike(const std::string& sent, const std::string& read) {
    // "Morning walk" matches a read "MORNING W", since that is a prefix of "MORNING WALK". An
    // empty name is a prefix of everything and would match every route, hence the separate test.
    const std::string expected = UpperCaseLatinLetters(sent);
    return !read.empty() && expected.starts_with(read);
}

bool SameRoute(const TPlannedRoute& sent, const TGarminRoute& read) {
    const TGarminRoute route = RouteOf(sent);
    // The four-iterator form also compares lengths, so a route that came back with a point missing
    // or added is different. Order counts too.
    return std::equal(route.Points.begin(), route.Points.end(), read.Points.begin(), read.Points.end(), SamePoint);
}

}  // namespace

TSentRecords::TSentRecords(const TUploadPlan& plan, std::size_t waypoints, std::size_t routes,
                           const std::map<std::string, std::string>& renamed) {
    // Both bounds hold: a count larger than the plan takes the whole plan.
    for (std::size_t i = 0; i < waypoints && i < plan.Waypoints.size(); ++i) {
        TGarminWaypoint waypoint = plan.Waypoints[i];
        waypoint.Name = SentName(renamed, waypoint.Name);
        Sent.Waypoints.push_back(waypoint);
    }
    for (std::size_t i = 0; i < routes && i < plan.Routes.size(); ++i) {
        TPlannedRoute route = plan.Routes[i];
        // The points are taken before PointNames is cleared, then the names are refilled in point
        // order through the same renaming as the waypoints.
        const TGarminRoute points = RouteOf(route);
        route.PointNames.clear();
        for (const TGarminWaypoint& point : points.Points) route.PointNames.push_back(SentName(renamed, point.Name));
        Sent.Routes.push_back(route);
    }
}

TUploadPlan TSentRecords::Differing(const std::vector<TGarminWaypoint>& waypoints,
                                    const std::vector<TGarminRoute>& routes) const {
    TUploadPlan differing;
    for (const TGarminWaypoint& sent : Sent.Waypoints)
        if (std::none_of(waypoints.begin(), waypoints.end(),
                         [&](const TGarminWaypoint& read) { return SamePoint(sent, read); }))
            differing.Waypoints.push_back(sent);
    for (const TPlannedRoute& sent : Sent.Routes) {
        // Shortened names can fit several routes read back, so all candidates are collected and
        // one with the same points is enough.
        std::vector<const TGarminRoute*> named;
        for (const TGarminRoute& read : routes)
            if (NamedAlike(sent.Name, read.Name)) named.push_back(&read);
        if (std::any_of(named.begin(), named.end(), [&](const TGarminRoute* read) { return SameRoute(sent, *read); }))
            continue;
        TPlannedRoute again = sent;
        // With no candidate the route keeps the number it had in the plan.
        if (!named.empty()) again.Number = named.front()->Number;
        differing.Routes.push_back(again);
    }
    return differing;
}

std::vector<TNamedRecord> RecordNames(const TUploadPlan& plan) {
    std::vector<TNamedRecord> names;
    for (const TGarminWaypoint& waypoint : plan.Waypoints) names.push_back({TRecordKind::Waypoint, waypoint.Name});
    for (const TPlannedRoute& route : plan.Routes) names.push_back({TRecordKind::Route, route.Name});
    return names;
}
