/*
 * Checks how a finished upload plan is fitted to a receiver: polylines turned into tracks, routes
 * and tracks thinned to a maximum, and notes returned about what was changed or may not fit. Each
 * test builds a plan through the AddPlanned functions, runs FitPlan, which changes the plan in
 * place, and then looks at both the plan and the notes. The order matters, because names and point
 * numbers are given when something is added, and fitting may have to give them anew. The helpers
 * make lines with known coordinates, so that a point kept by thinning can be traced back to its
 * place in the input.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "transfer/PlanFitting.h"

namespace {

// Even points lie on latitude 47.0 and odd ones above it by a varying height: point 3 at 47.003,
// point 5 at 47.005, point 7 back at 47.0. Longitude grows with every point, so it tells which
// point one is.
TLine Zigzag(std::size_t points) {
    TLine line;
    for (std::size_t i = 0; i < points; ++i)
        line.push_back(
            {47.0 + (i % 2 == 0 ? 0.0 : 0.001 * static_cast<double>(i % 7)), 11.0 + 0.001 * static_cast<double>(i)});
    return line;
}

// Adds each line as an unnamed route and marks the plan as coming from an overlay, which the
// conversion to tracks depends on.
TUploadPlan OverlayPlan(std::vector<TLine> polylines) {
    TUploadPlan plan;
    plan.OverlaySection = true;
    for (TLine& line : polylines) AddPlannedRoute(plan, {}, std::move(line));
    return plan;
}

std::vector<bool> Breaks(const TGarminTrack& track) {
    std::vector<bool> breaks;
    for (const TGarminTrackPoint& point : track.Points) breaks.push_back(point.NewSegment);
    return breaks;
}

TEST(PlanFitting, PolylinesBecomeTracksOnlyFromAnOverlayAndBreakWhereCoordinatesAreMissing) {
    TPlanFit asTracks;
    asTracks.PolylinesAsTracks = true;
    // The -999 pair stands for a missing coordinate. The second line has a single point and still
    // becomes a track.
    TUploadPlan overlay = OverlayPlan({{{47, 11}, {-999, -999}, {47.2, 11.2}, {47.3, 11.3}}, {{48, 12}}});
    EXPECT_TRUE(FitPlan(overlay, asTracks).empty());
    EXPECT_TRUE(overlay.Routes.empty());
    ASSERT_EQ(overlay.Tracks.size(), 2u);
    EXPECT_EQ(overlay.Tracks[0].Name, "TRACK 000");
    EXPECT_EQ(overlay.Tracks[1].Name, "TRACK 001");
    // Four points go in and three come out: the missing one is dropped, and the point after it
    // starts a new segment.
    EXPECT_EQ(Breaks(overlay.Tracks[0]), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(overlay.Tracks[0].Points[1].Latitude, 47.2);

    TUploadPlan gpx = OverlayPlan({{{47, 11}, {47.1, 11.1}}});
    gpx.OverlaySection = false;  // a GPX file's routes stay routes
    FitPlan(gpx, asTracks);
    EXPECT_EQ(gpx.Routes.size(), 1u);
    EXPECT_TRUE(gpx.Tracks.empty());
}

// Named route points stay, and the route points of later routes are numbered on from what the
// earlier ones kept.
TEST(PlanFitting, ThinnedRoutesKeepTheirNamedPointsAndNumberOnFromWhatWasKept) {
    TUploadPlan plan;
    std::vector<std::string> names(300);
    // Point 137 is in the middle of the line, so it is not kept merely for being an end.
    names[137] = "Hütte";
    AddPlannedRoute(plan, "Lang", Zigzag(300), names);
    AddPlannedRoute(plan, "Kurz", Zigzag(3));
    TPlanFit fit;
    fit.MaxRoutePoints = 250;
    const std::vector<TFitNote> notes = FitPlan(plan, fit);
    // The route of three points is within the limit and yields no note.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].Points, 300u);
    EXPECT_EQ(notes[0].Kept, 250u);
    EXPECT_GT(notes[0].LargestDeviation, 0.0);
    // Finding the text at position 0 means that the note begins with it; the deviation figure
    // after it is left open.
    EXPECT_EQ(FitNoteText(notes[0]).rfind("Lang: 300 points, 250 kept (largest deviation ", 0), 0u);
    ASSERT_EQ(plan.Routes[0].Points.size(), 250u);
    EXPECT_NE(std::find(plan.Routes[0].PointNames.begin(), plan.Routes[0].PointNames.end(), "Hütte"),
              plan.Routes[0].PointNames.end());
    // When it was added, this route began at 300; after thinning, the first route holds 250 points
    // and the numbering has to close up.
    EXPECT_EQ(plan.Routes[1].FirstPointNumber, 250);
}

TEST(PlanFitting, ThinnedTracksKeepEachSegmentsEndsAndLongOnesAreWarnedAbout) {
    TUploadPlan plan;
    TGarminTrack track;
    for (const TLinePoint& p : Zigzag(1000))
        track.Points.push_back({p.Latitude, p.Longitude, 0.0, MissingAltitude, false});
    // Two segments, points 0 to 499 and 500 to 999, whose four ends must outlast the cut to 100
    // points.
    track.Points[0].NewSegment = track.Points[500].NewSegment = true;
    AddPlannedTrack(plan, track);
    TGarminTrack longTrack;
    // One point more than the common limit, for the warning checked at the end.
    for (const TLinePoint& p : Zigzag(CommonTrackPoints + 1))
        longTrack.Points.push_back({p.Latitude, p.Longitude, 0.0, MissingAltitude, false});
    AddPlannedTrack(plan, longTrack);
    TPlanFit fit;
    fit.MaxTrackPoints = 100;
    FitPlan(plan, fit);
    const TGarminTrack& thinned = plan.Tracks[0];
    ASSERT_EQ(thinned.Points.size(), 100u);
    // The search skips the first point, which starts a segment too, and so finds the second
    // segment.
    const auto segmentStart = std::find_if(thinned.Points.begin() + 1, thinned.Points.end(),
                                           [](const TGarminTrackPoint& p) { return p.NewSegment; });
    ASSERT_NE(segmentStart, thinned.Points.end());
    EXPECT_EQ(segmentStart->Longitude, track.Points[500].Longitude);
    // The point just before the break must be the old segment's last one, or the track would lose
    // its end there.
    EXPECT_EQ((segmentStart - 1)->Longitude, track.Points[499].Longitude);

    TUploadPlan unthinned;
    AddPlannedTrack(unthinned, longTrack);
    // Default settings do not thin, so the track keeps its 10001 points and the note is a warning
    // instead of a report of points dropped.
    const std::vector<TFitNote> notes = FitPlan(unthinned, {});
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(FitNoteText(notes[0]), "TRACK 000: 10001 points; many receivers hold at most 10000 in a track");
}

}  // namespace
