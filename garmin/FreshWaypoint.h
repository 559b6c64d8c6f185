#pragma once

#include "garmin/records/GarminRecords.h"

// A waypoint as the receive handlers prepare it before decoding: no name or comment, position
// 0/0 (a record too short for its format leaves it there), no altitude, proximity or symbol,
// and the current time.
TGarminWaypoint FreshWaypoint();
