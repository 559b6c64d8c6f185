/*
 * Plans an upload by walking the symbol sections of an overlay text and turning each into a
 * waypoint, a route or nothing. TPlanner holds the growing plan and a point number that runs on
 * across routes; Finish moves the plan out once all symbols are added. Any error is thrown before
 * that, so no partial plan gets out. RouteOf later expands one planned route into a full record.
 */
#include "overlay/UploadPlan.h"

#include <cstdio>

#include "base/FileError.h"
#include "garmin/RouteRecords.h"
#include "overlay/OverlayFileInput.h"
#include "overlay/OverlayNumbers.h"
#include "overlay/OverlaySections.h"
#include "overlay/PolylinePoints.h"
#include "overlay/ProfileSyntax.h"

namespace {

// The format must take exactly one int, and a result beyond 31 characters is cut.
std::string Numbered(const char* format, std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, format, static_cast<int>(number));
    return name;
}

TGarminWaypoint PlannedPoint(std::string name, double latitude, double longitude) {
    TGarminWaypoint point;
    point.Name = std::move(name);
    point.Latitude = latitude;
    point.Longitude = longitude;
    point.Altitude = MissingAltitude;
    point.Display = 1;  // symbol only
    return point;
}

std::int32_t IntegerKey(std::string_view body, std::string_view key) {
    return ParseProfileInteger(FindProfileKey(body, key).value_or(""));
}

// A missing key gives -999, while a value that is present but does not parse throws.
double PointCoordinate(std::string_view body, std::string_view key) {
    const std::string_view text = FindProfileKey(body, key).value_or("-999");
    const auto value = ParseDecimal(text);
    if (!value) throw TQuillonError("'" + std::string(text) + "' is not a valid floating point value");
    return *value;
}

enum class TSymbolKind { Other, Waypoint, Polyline };

TSymbolKind KindOf(std::string_view body) {
    // Only the low byte decides: 257 counts as 1, a waypoint.
    switch (IntegerKey(body, "Typ") & 0xFF) {
        case 1:
        case 5:
        case 6:
        case 7: return TSymbolKind::Waypoint;
        case 3: return TSymbolKind::Polyline;
        default: return TSymbolKind::Other;
    }
}

class TPlanner {
public:
    void AddSymbol(std::string_view body) {
        switch (KindOf(body)) {
            case TSymbolKind::Waypoint: AddWaypoint(body); break;
            case TSymbolKind::Polyline: AddRoute(body); break;
            case TSymbolKind::Other: break;
        }
    }

    TUploadPlan Finish() { return std::move(Plan_); }

private:
    void AddWaypoint(std::string_view body) {
        if (Plan_.Waypoints.size() >= static_cast<std::size_t>(MaxUploadWaypoints))
            throw TQuillonError("Range check error");
        const double longitude = PointCoordinate(body, "XKoord");
        const double latitude = PointCoordinate(body, "YKoord");
        // The size before the push is the number, so the first waypoint is WP0000.
        Plan_.Waypoints.push_back(PlannedPoint(Numbered("WP%4.4d", Plan_.Waypoints.size()), latitude, longitude));
    }

    void AddRoute(std::string_view body) {
        const std::int32_t count = IntegerKey(body, "Punkte");
        // Subtracting from the limit avoids the overflow that adding a huge count could cause.
        // With 999,990 points planned, a count of 20 exceeds the 10 left and throws. This check
        // also protects ReadPolylinePoints from a negative count.
        if (count < 0 || count > MaxRoutePoints || count > MaxPlannedRoutePoints - RoutePoints_)
            throw TQuillonError("Range check error");
        if (Plan_.Routes.size() >= static_cast<std::size_t>(MaxPlannedRoutes)) throw TQuillonError("Range check error");
        TPlannedRoute& planned = Plan_.Routes.emplace_back();
        // The route is already in the list, hence the minus 1: the first is ROUTE 000.
        planned.Name = Numbered("ROUTE %3.3d", Plan_.Routes.size() - 1);
        planned.FirstPointNumber = RoutePoints_;
        planned.Points = ReadPolylinePoints(body, count);
        // Advances by the declared count, not the keys found. After a route of 3 points the next
        // begins at RP0003.
        RoutePoints_ += count;
    }

    TUploadPlan Plan_;
    std::int32_t RoutePoints_ = 0;  // running over all routes
};

}  // namespace

TUploadPlan PlanUpload(std::string_view text) {
    const TOverlaySections sections = FindOverlaySections(text);
    const std::int32_t symbols = sections.Overlay ? IntegerKey(*sections.Overlay, "Symbols") : 0;
    TPlanner planner;
    for (const TSymbolSection& section : sections.Symbols) {
        // The first section numbered above Symbols ends the walk, and those after it are not
        // looked at, whatever their number.
        if (section.Number > symbols) break;
        planner.AddSymbol(section.Body);
    }
    return planner.Finish();
}

// A fault of the content names the file around the planner's own message.
TUploadPlan PlanUploadFile(const std::string& fileName) {
    // Read outside the try, so a failure to read keeps its own action instead of being rethrown as
    // Parse.
    const std::string text = ReadOverlayFile(fileName);
    try {
        return PlanUpload(text);
    } catch (const TQuillonError& error) {
        throw TFileError(TFileAction::Parse, fileName, error.what());
    }
}

TGarminRoute RouteOf(const TPlannedRoute& planned) {
    TGarminRoute route;
    route.Count = static_cast<std::int32_t>(planned.Points.size());
    route.Points.reserve(planned.Points.size());
    for (std::size_t i = 0; i < planned.Points.size(); ++i) {
        // An empty or absent name falls back to the running number: with FirstPointNumber 3, the
        // point at index 1 becomes RP0004.
        const bool named = i < planned.PointNames.size() && !planned.PointNames[i].empty();
        route.Points.push_back(PlannedPoint(
            named ? planned.PointNames[i] : Numbered("RP%4.4d", static_cast<std::size_t>(planned.FirstPointNumber) + i),
            planned.Points[i].Latitude, planned.Points[i].Longitude));
    }
    return route;
}
