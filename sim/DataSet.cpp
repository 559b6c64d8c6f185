/*
 * Starts from the record's own defaults and overrides altitude and symbol.
 */
#include "sim/DataSet.h"

TGarminWaypoint BlankWaypoint() {
    TGarminWaypoint waypoint;
    waypoint.Altitude = MissingAltitude;
    waypoint.Symbol = -1;
    return waypoint;
}
