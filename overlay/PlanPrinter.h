#pragma once

#include <ostream>

#include "transfer/UploadPlan.h"

// The plan in sending order, one line each: "NAME LAT LON" per waypoint, then per route
// "NAME COUNT" followed by its points as "NAME LAT LON"; coordinates in "%.8f".
void PrintPlan(const TUploadPlan& plan, std::ostream& out);
