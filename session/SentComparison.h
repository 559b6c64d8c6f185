#pragma once

#include <map>
#include <string>
#include <vector>

#include "garmin/records/GarminRecords.h"
#include "transfer/UploadPlan.h"

// What an upload sent, as the receiver should hold it: records under the names they went by,
// and positions as close as the record's resolution allows.
class TSentRecords {
public:
    // The plan's first `waypoints` waypoints and first `routes` routes, which the receiver took;
    // `renamed` maps a name of the plan to the one it went under.
    TSentRecords(const TUploadPlan& plan, std::size_t waypoints, std::size_t routes,
                 const std::map<std::string, std::string>& renamed);

    // What differs from the records read back: a waypoint no record of its name matches, a route
    // no route of its name matches point for point. The plan holds them under the names they went
    // by, each route with the number the receiver gave a route of its name, ready to go again.
    TUploadPlan Differing(const std::vector<TGarminWaypoint>& waypoints, const std::vector<TGarminRoute>& routes) const;

private:
    TUploadPlan Sent;
};

// "waypoint NAME" and "route NAME" for each record of the plan.
std::vector<std::string> RecordNames(const TUploadPlan& plan);
