#pragma once

#include <ostream>

#include "garmin/records/ReceiverNames.h"
#include "transfer/UploadPlan.h"

// The plan in sending order, one line each: "NAME LAT LON" per waypoint, then per route
// "NAME COUNT" followed by its points as "NAME LAT LON", then per track "NAME COUNT" followed by
// its points as "LAT LON" ("LAT LON new" where a later segment begins); coordinates in "%.8f". With names, each
// waypoint and route point goes under the name it is sent as; without, under the plan's. Names
// are written in UTF-8, as a terminal shows them.
void PrintPlan(const TUploadPlan& plan, std::ostream& out, const TReceiverNames* names = nullptr);
