/*
 * Gathers a polyline's coordinates from the key lines of its section. Until Finish turns them into
 * -999, NaN and infinity in the points mark what is missing or unreadable.
 */
#include "overlay/PolylinePoints.h"

#include <cmath>
#include <limits>

#include "overlay/OverlayNumbers.h"
#include "overlay/PagePrefault.h"
#include "overlay/ProfileSyntax.h"

namespace {

constexpr double Unset = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TPolylinePoints::TPolylinePoints(std::int32_t count) {
    // The count must not be negative, or the conversion gives a huge size.
    const auto size = static_cast<std::size_t>(count);
    Points.reserve(size);
    // Goes between reserve and assign: the storage must exist but not yet be written.
    PrefaultPages(Points.data(), size * sizeof(TLinePoint));
    Points.assign(size, TLinePoint{Unset, Unset});
}

TLine TPolylinePoints::Finish() && {
    for (TLinePoint& point : Points) {
        // Tested before NaN, so one unreadable value discards its partner too: X "abc" with Y 48.5
        // gives -999 for both.
        if (std::isinf(point.Latitude) || std::isinf(point.Longitude)) {
            point = TLinePoint{MissingCoordinate, MissingCoordinate};
            continue;
        }
        if (std::isnan(point.Latitude)) point.Latitude = MissingCoordinate;
        if (std::isnan(point.Longitude)) point.Longitude = MissingCoordinate;
    }
    return std::move(Points);
}

TLine ReadPolylinePoints(std::string_view body, std::int32_t count) {
    TPolylinePoints points(count);
    TLineCursor cursor(body);
    for (std::string_view raw; cursor.Next(raw);) {
        const TProfileLine line = ParseProfileLine(raw);
        if (line.Kind != TProfileLine::TKind::Key) continue;
        if (const auto key = PointKey(line.Name)) points.Take(*key, line.Value);
    }
    return std::move(points).Finish();
}
