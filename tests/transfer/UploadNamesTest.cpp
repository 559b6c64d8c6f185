#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/UploadNames.h"

namespace {

constexpr TNameField Six{6, true};

// Unnamed waypoints and route points take the upload's own names (WP0000, RP0000, ...); a name
// cut to six characters must pass them by, and a route point that names a waypoint of the file
// still names that waypoint.
TEST(UploadNames, WaypointsAndRoutePointsShareOneSetOfNames) {
    TUploadPlan plan;
    AddPlannedWaypoint(plan, PlannedPoint("", 47.0, 11.0));
    AddPlannedWaypoint(plan, PlannedPoint("Gipfelkreuz Nord", 47.1, 11.1));
    AddPlannedWaypoint(plan, PlannedPoint("Wp0000x", 47.2, 11.2));
    AddPlannedRoute(plan, "Runde", {{47.1, 11.1}, {47.3, 11.3}, {47.4, 11.4}, {47.5, 11.5}},
                    {"Gipfelkreuz Nord", "", "", "Rp00011"});
    const TReceiverNames names = UploadNames(plan, Six);

    const std::vector<TNameChange> expected = {
        {"Gipfelkreuz Nord", "GPFLKN"}, {"Wp0000x", "WP0001"}, {"Rp00011", "RP0003"}};
    EXPECT_EQ(names.Changes(), expected);
    const TGarminRoute route = RouteOf(plan.Routes[0]);
    std::vector<std::string> sent;
    for (const TGarminWaypoint& point : route.Points) sent.push_back(names.Sent(point.Name));
    EXPECT_EQ(sent, std::vector<std::string>({"GPFLKN", "RP0001", "RP0002", "RP0003"}));
    EXPECT_EQ(names.Sent(plan.Waypoints[0].Name), "WP0000");
}

}  // namespace
