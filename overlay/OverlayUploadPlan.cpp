/*
 * Turns overlay text into an upload plan. PlanUpload gathers the sections, keeps those numbered
 * within the stated symbol count and passes them in ascending order to TPlanner, which adds each
 * as a waypoint or a route or skips it. A waypoint coordinate that is absent becomes a warning in
 * the plan, while a malformed one throws. PlanUploadFile loads the file and puts its name on such
 * errors.
 */
#include "overlay/OverlayUploadPlan.h"

#include <algorithm>

#include "base/FileError.h"
#include "garmin/RouteRecords.h"
#include "overlay/OverlayFileInput.h"
#include "overlay/OverlayNumbers.h"
#include "overlay/OverlaySections.h"
#include "overlay/PagePrefault.h"
#include "overlay/PolylinePoints.h"

namespace {

double PointCoordinate(const std::optional<std::string_view>& value) {
    if (!value) return MissingCoordinate;
    const auto parsed = ParseDecimal(*value);
    if (!parsed) throw TQuillonError("'" + std::string(*value) + "' is not a valid floating point value");
    return *parsed;
}

// A section without Typ counts as 0, which is kind Other, so it is skipped.
TSymbolKind KindOf(const TSymbolSection& section) { return SymbolKind(section.Typ.value_or(0)); }

class TPlanner {
public:
    explicit TPlanner(std::size_t waypoints) {
        Plan.Waypoints.reserve(waypoints);
        // Needs the reserve above: the pages touched are those of the storage it allocated.
        PrefaultPages(Plan.Waypoints.data(), waypoints * sizeof(TGarminWaypoint));
    }

    void AddSymbol(TSymbolSection& section) {
        switch (KindOf(section)) {
            case TSymbolKind::Waypoint: AddWaypoint(section); break;
            case TSymbolKind::Polyline: AddRoute(section); break;
            case TSymbolKind::Other: break;
        }
    }

    TUploadPlan Finish() { return std::move(Plan); }

private:
    void AddWaypoint(const TSymbolSection& section) {
        CheckPlannedWaypoint(Plan);
        const double longitude = PointCoordinate(section.XKoord);
        const double latitude = PointCoordinate(section.YKoord);
        if (!section.XKoord || !section.YKoord) {
            TPlanWarning& warning = Plan.Warnings.emplace_back();
            warning.Symbol = section.Number;
            warning.Waypoint = true;
        }
        AddPlannedWaypoint(Plan, PlannedPoint({}, latitude, longitude));
    }

    void AddRoute(TSymbolSection& section) {
        const std::int32_t count = section.Punkte.value_or(0);
        CheckPlannedRoute(Plan, count);
        // Points gathered in the section pass are moved out, so a section can be added only once;
        // otherwise they are read from its body now.
        TLine points = section.Points ? std::move(*section.Points) : ReadPolylinePoints(section.Body, count);
        WarnOfMissingPoints(section.Number, points);
        AddPlannedRoute(Plan, {}, std::move(points));
    }

    // Must run before the points are moved into the plan. A point lacking both coordinates counts
    // once, and the count goes on after the list of zero-based indices is full.
    void WarnOfMissingPoints(std::int32_t symbol, const TLine& points) {
        TPlanWarning warning;
        warning.Symbol = symbol;
        warning.PointCount = points.size();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].Latitude != MissingCoordinate && points[i].Longitude != MissingCoordinate) continue;
            if (warning.FirstMissing.size() < ShownMissingPoints) warning.FirstMissing.push_back(i);
            ++warning.MissingCount;
        }
        if (warning.MissingCount > 0) Plan.Warnings.push_back(std::move(warning));
    }

    TUploadPlan Plan;
};

}  // namespace

TUploadPlan PlanUpload(std::string_view text) {
    TOverlaySections sections = FindOverlaySections(text);
    // The sections are sorted by number without duplicates, so one cut suffices: with Symbols=3
    // and sections 1, 2 and 5, the first two are planned. Without an Overlay section the count is
    // 0 and nothing is planned.
    const auto planned = std::find_if(sections.Symbols.begin(), sections.Symbols.end(),
                                      [&](const TSymbolSection& s) { return s.Number > sections.SymbolCount; });
    const auto waypoints = std::count_if(sections.Symbols.begin(), planned,
                                         [](const TSymbolSection& s) { return KindOf(s) == TSymbolKind::Waypoint; });
    TPlanner planner(std::min<std::size_t>(static_cast<std::size_t>(waypoints), MaxUploadWaypoints));
    std::for_each(sections.Symbols.begin(), planned, [&](TSymbolSection& s) { planner.AddSymbol(s); });
    TUploadPlan plan = planner.Finish();
    plan.OverlaySection = sections.OverlaySection;
    return plan;
}

// A fault of the content names the file around the planner's own message.
TUploadPlan PlanUploadFile(const std::string& fileName) {
    // Has to outlive the planning, because the sections hold views into its text. It stands
    // outside the try so that its own errors keep their action.
    const TOverlayFileInput input(fileName);
    try {
        return PlanUpload(input.Text());
    } catch (const TQuillonError& error) {
        throw TFileError(TFileAction::Parse, fileName, error.what());
    }
}
