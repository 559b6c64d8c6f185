/*
 * Computes tracks and overlay texts by formula, so the same size gives the same input on each run.
 * Blocks are numbered from 1, and the closing section receives their count.
 */
#include "GeneratedOverlay.h"

#include <algorithm>

#include "garmin/RouteRecords.h"
#include "overlay/OverlayBlocks.h"

TGarminTrack GeneratedTrack(std::int64_t points) {
    TGarminTrack track;
    track.Points.resize(static_cast<std::size_t>(points));
    for (std::size_t i = 0; i < track.Points.size(); ++i) {
        const double n = static_cast<double>(i);
        // Only the first point starts a new track section, so the points form one unbroken line.
        track.Points[i] = {50.0 + n * 1e-6, 8.0 - n * 1e-6, 0.0, 0.0f, i == 0};
    }
    return track;
}

std::string PolylineOverlay(std::int64_t points) {
    std::string text;
    std::int32_t blocks = 0;
    // The last block takes the remainder: two and a half times MaxRoutePoints gives three blocks,
    // and zero points give none.
    for (std::int64_t first = 0; first < points; first += MaxRoutePoints)
        text += PolylineBlock(++blocks, GeneratedTrack(std::min<std::int64_t>(MaxRoutePoints, points - first)));
    return text + ClosingSection(blocks);
}

std::string PointSymbolOverlay(std::int32_t count) {
    std::string text;
    TGarminWaypoint waypoint;
    waypoint.Longitude = 8.0;
    for (std::int32_t i = 1; i <= count; ++i) {
        waypoint.Latitude = 50.0 + i * 1e-6;
        text += PointSymbolBlock(i, waypoint);
    }
    return text + ClosingSection(count);
}
