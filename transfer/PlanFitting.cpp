/*
 * Fits an upload plan in place and returns notes on what that did, routes first and then tracks.
 * Polylines become tracks before any limit is applied, so a converted polyline is thinned under
 * the track limit and not the route limit. For each line too long, ThinnedPoints picks indices
 * from a list of flags that must stay, and Picked copies the points at those indices. Route points
 * are renumbered along the way, because a shortened route shifts the numbers of all routes after
 * it.
 */
#include "transfer/PlanFitting.h"

#include <charconv>
#include <iterator>

#include "transfer/LineThinning.h"
#include "transfer/PlannedNames.h"

namespace {

// A NaN coordinate fails these comparisons too, so it counts as no place, just as -999 does.
bool IsPlace(const TLinePoint& point) {
    return point.Latitude >= -90.0 && point.Latitude <= 90.0 && point.Longitude >= -180.0 && point.Longitude <= 180.0;
}

// A polyline's track keeps its points in one segment. A point without coordinates (-999) is no
// place to draw a track through: it is left out, and the track breaks there.
TGarminTrack TrackOf(const TPlannedRoute& route) {
    TGarminTrack track;
    track.Points.reserve(route.Points.size());
    // Starting as true makes the first point drawn open a segment. Points A, -999, B, C give A and
    // B with NewSegment set and C without. If no point is a place, the track stays empty and
    // AddPlannedTrack drops it.
    bool breaks = true;
    for (const TLinePoint& point : route.Points) {
        if (!IsPlace(point)) {
            breaks = true;
            continue;
        }
        TGarminTrackPoint trackPoint;
        trackPoint.Latitude = point.Latitude;
        trackPoint.Longitude = point.Longitude;
        trackPoint.Altitude = MissingAltitude;
        trackPoint.NewSegment = breaks;
        breaks = false;
        track.Points.push_back(trackPoint);
    }
    return track;
}

void PolylinesToTracks(TUploadPlan& plan) {
    // The tracks get no name here, so AddPlannedTrack numbers them after the tracks already
    // planned; the route's own name is not carried over.
    std::vector<TPlannedRoute> routes = std::move(plan.Routes);
    plan.Routes.clear();
    for (const TPlannedRoute& route : routes) AddPlannedTrack(plan, TrackOf(route));
}

template <class TItem>
std::vector<TItem> Picked(const std::vector<TItem>& items, const std::vector<std::size_t>& indices) {
    std::vector<TItem> picked;
    picked.reserve(indices.size());
    for (const std::size_t i : indices) picked.push_back(items[i]);
    return picked;
}

// Hands the chosen indices back through `kept`. The deviation is measured against the full line,
// so callers replace their points only afterwards.
TFitNote Thinned(TRecordKind kind, const std::string& name, const TLine& line, std::size_t maxPoints,
                 const std::vector<bool>& keep, std::vector<std::size_t>& kept) {
    kept = ThinnedPoints(line, maxPoints, keep);
    return {kind, name, line.size(), kept.size(), LargestDeviation(line, kept)};
}

// Named points keep their names; the others are numbered anew from the routes before.
void FitRoutes(TUploadPlan& plan, std::size_t maxPoints, std::vector<TFitNote>& notes) {
    std::int32_t firstPoint = 0;
    for (TPlannedRoute& route : plan.Routes) {
        // With 300 points in the first route thinned to 250, the second starts at 250 instead of
        // 300. Routes that are not thinned need this as well.
        route.FirstPointNumber = firstPoint;
        if (maxPoints > 0 && route.Points.size() > maxPoints) {
            std::vector<bool> keep(route.Points.size());
            for (std::size_t i = 0; i < keep.size(); ++i) keep[i] = !OwnPointName(route, i).empty();
            std::vector<std::size_t> kept;
            notes.push_back(Thinned(TRecordKind::Route, route.Name, route.Points, maxPoints, keep, kept));
            route.Points = Picked(route.Points, kept);
            // Names are picked by the same indices as the points, so that each name stays with its
            // point.
            if (!route.PointNames.empty()) route.PointNames = Picked(route.PointNames, kept);
        } else if (route.Points.size() > CommonRoutePoints) {
            notes.push_back({TRecordKind::Route, route.Name, route.Points.size(), route.Points.size(), 0.0});
        }
        firstPoint += static_cast<std::int32_t>(route.Points.size());
    }
}

// Each segment keeps its first and last point, so that no segment joins the next.
void FitTrack(TGarminTrack& track, std::size_t maxPoints, std::vector<TFitNote>& notes) {
    if (maxPoints == 0 || track.Points.size() <= maxPoints) {
        if (track.Points.size() > CommonTrackPoints)
            notes.push_back({TRecordKind::Track, track.Name, track.Points.size(), track.Points.size(), 0.0});
        return;
    }
    TLine line;
    line.reserve(track.Points.size());
    // The flags mark both sides of a break: if point 5 starts a segment, points 4 and 5 stay.
    // NewSegment is stored on the point itself, so dropping point 5 would join the segments.
    std::vector<bool> keep(track.Points.size());
    for (std::size_t i = 0; i < track.Points.size(); ++i) {
        line.push_back({track.Points[i].Latitude, track.Points[i].Longitude});
        const bool nextStartsSegment = i + 1 < track.Points.size() && track.Points[i + 1].NewSegment;
        keep[i] = track.Points[i].NewSegment || nextStartsSegment;
    }
    std::vector<std::size_t> kept;
    notes.push_back(Thinned(TRecordKind::Track, track.Name, line, maxPoints, keep, kept));
    track.Points = Picked(track.Points, kept);
}

const char* KindName(TRecordKind kind) { return kind == TRecordKind::Route ? "route" : "track"; }

}  // namespace

std::vector<TFitNote> FitPlan(TUploadPlan& plan, const TPlanFit& fit) {
    // The option has no effect on a plan without an overlay section; its routes stay routes.
    if (fit.PolylinesAsTracks && plan.OverlaySection) PolylinesToTracks(plan);
    std::vector<TFitNote> notes;
    FitRoutes(plan, fit.MaxRoutePoints, notes);
    for (TGarminTrack& track : plan.Tracks) FitTrack(track, fit.MaxTrackPoints, notes);
    return notes;
}

std::string FitNoteText(const TFitNote& note) {
    const std::string points = note.Name + ": " + std::to_string(note.Points) + " points";
    if (note.Kept == note.Points) {
        const std::size_t common = note.Kind == TRecordKind::Route ? CommonRoutePoints : CommonTrackPoints;
        return points + "; many receivers hold at most " + std::to_string(common) + " in a " + KindName(note.Kind);
    }
    // Whatever locale the program runs under: a point, not a comma.
    char deviation[32];
    // No point on the sphere is farther than half its circumference, about 20,015 km, so the text
    // fits the buffer easily. to_chars writes no terminator, hence the length taken from `end`.
    char* const end =
        std::to_chars(deviation, std::end(deviation), note.LargestDeviation, std::chars_format::fixed, 1).ptr;
    return points + ", " + std::to_string(note.Kept) + " kept (largest deviation " +
           std::string(deviation, static_cast<std::size_t>(end - deviation)) + " m)";
}
