#pragma once

#include <vector>

#include "garmin/capabilities/GarminCapabilities.h"
#include "garmin/link/GarminPacket.h"
#include "sim/DataSet.h"

// The packets a receiver sends for a transfer command: Records with the count, the
// records in its own formats, then Xfer_Cmplt with the command number. Throws
// TQuillonError("Unsupported waypoint format") when its sets name no format it can write.
std::vector<TGarminPacket> WaypointDownload(const TSimDataSet& data, const TGarminCapabilities& caps);
// A201 (links between points) unless the route set holds A200.
std::vector<TGarminPacket> RouteDownload(const TSimDataSet& data, const TGarminCapabilities& caps);
// A301 (a header before each track) when the track set holds it; otherwise one stream of
// points in which the first point of each track begins a new segment.
std::vector<TGarminPacket> TrackDownload(const TSimDataSet& data, const TGarminCapabilities& caps);
