/*
 * Keeps message templates as plain literals: QT_TRANSLATE_NOOP marks them for translation but
 * leaves them in English. Their context must stay the "Quillon" that HostText looks up, and the
 * numbered places are filled only after that lookup, because a translation is found by the
 * unfilled text.
 */
#pragma once

#include "base/TranslatedText.h"

// What can be wrong in a GPX file or keep one from being written, in English; shown through
// HostText, so in the host's language.
namespace GpxFaults {

inline constexpr const char* NotGpx = QT_TRANSLATE_NOOP("Quillon", "not GPX: the first element is <%1>, not <gpx>");
// PlanUploadOf throws this only after the overlay reader has run, since a missing section shows
// only then.
inline constexpr const char* NeitherOverlayNorGpx =
    QT_TRANSLATE_NOOP("Quillon", "neither an overlay file (it has no [Overlay] section) nor GPX");
inline constexpr const char* TokenTooLong =
    QT_TRANSLATE_NOOP("Quillon", "more than %1 MB without the end of an element or text");
inline constexpr const char* TextTooLong = QT_TRANSLATE_NOOP("Quillon", "a text of more than %1 characters");
inline constexpr const char* MissingAttribute = QT_TRANSLATE_NOOP("Quillon", "<%1> without %2");
inline constexpr const char* NotANumber = QT_TRANSLATE_NOOP("Quillon", "%1=\"%2\" in <%3> is not a number");
// %4 stands twice so that one limit fills both ends: 90 gives "between -90 and 90".
inline constexpr const char* OutOfRange = QT_TRANSLATE_NOOP("Quillon", "%1=\"%2\" in <%3> is not between -%4 and %4");
inline constexpr const char* BadElevation = QT_TRANSLATE_NOOP("Quillon", "<ele>%1</ele> is not a number");
inline constexpr const char* BadTime = QT_TRANSLATE_NOOP("Quillon", "<time>%1</time> is not an ISO 8601 time");
inline constexpr const char* TooManyRoutePoints = QT_TRANSLATE_NOOP("Quillon", "a route of more than %1 points");
inline constexpr const char* TooManyTrackPoints = QT_TRANSLATE_NOOP("Quillon", "a track of more than %1 points");
inline constexpr const char* TooManyWaypoints = QT_TRANSLATE_NOOP("Quillon", "more than %1 waypoints");
inline constexpr const char* TooManyRoutes = QT_TRANSLATE_NOOP("Quillon", "more than %1 routes");
inline constexpr const char* TooManyPlannedPoints = QT_TRANSLATE_NOOP("Quillon", "more than %1 route points");
// The ranges are fixed words here, so they must change together with IsGpxPosition.
inline constexpr const char* PositionOutside =
    QT_TRANSLATE_NOOP("Quillon", "the position %1, %2 is outside GPX's latitudes -90..90 and longitudes -180..180");

}  // namespace GpxFaults
