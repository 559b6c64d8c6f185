#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "garmin/RecordKind.h"
#include "transfer/UploadPlan.h"

// How a plan is fitted to the receiver before it is sent.
struct TPlanFit {
    bool PolylinesAsTracks = false;  // an overlay's polylines go as tracks rather than routes
    std::size_t MaxRoutePoints = 0;  // 0: routes are not thinned
    std::size_t MaxTrackPoints = 0;  // 0: tracks are not thinned
};

// What fitting did to one route or track, or where many receivers would not hold it all.
struct TFitNote {
    TRecordKind Kind = TRecordKind::Route;
    std::string Name;  // Windows-1252
    std::size_t Points = 0;
    std::size_t Kept = 0;           // == Points when nothing was thinned
    double LargestDeviation = 0.0;  // metres, of a point left out from the line kept
};

// Many receivers hold at most this many points in one route, and in one track.
inline constexpr std::size_t CommonRoutePoints = 250;
inline constexpr std::size_t CommonTrackPoints = 10'000;

// Turns an overlay's polylines into tracks when asked, then thins every route and track that has
// more points than allowed: the first and last point, each segment's ends and every route point
// the file names stay. Says what it thinned, and which unthinned route or track is longer than
// many receivers hold.
std::vector<TFitNote> FitPlan(TUploadPlan& plan, const TPlanFit& fit);

// "ROUTE 000: 300 points, 250 kept (largest deviation 3.9 m)", or where a route or track is left
// as it is: "ROUTE 000: 300 points; many receivers hold at most 250 in a route".
std::string FitNoteText(const TFitNote& note);
