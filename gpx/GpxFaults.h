/*
 * Holds the message templates for GPX reading, planning and writing. The numbered places are
 * filled with arg after HostText has been applied, so a translation may reorder them but must keep
 * their numbers and meaning.
 */
#pragma once

// What can be wrong in a GPX file or keep one from being written, in English; shown through
// HostText, so in the host's language.
namespace GpxFaults {

inline constexpr const char* NotGpx = "not GPX: the first element is <%1>, not <gpx>";
inline constexpr const char* NeitherOverlayNorGpx = "neither an overlay file (it has no [Overlay] section) nor GPX";
inline constexpr const char* TokenTooLong = "more than %1 MB without the end of an element or text";
inline constexpr const char* TextTooLong = "a text of more than %1 characters";
inline constexpr const char* MissingAttribute = "<%1> without %2";
// The order is attribute, its text, element, and OutOfRange begins the same way; the caller passes
// all three in one arg call.
inline constexpr const char* NotANumber = "%1=\"%2\" in <%3> is not a number";
// The limit fills both places marked %4: a lat of 91 in wpt reads as not between -90 and 90.
inline constexpr const char* OutOfRange = "%1=\"%2\" in <%3> is not between -%4 and %4";
inline constexpr const char* BadElevation = "<ele>%1</ele> is not a number";
inline constexpr const char* BadTime = "<time>%1</time> is not an ISO 8601 time";
inline constexpr const char* TooManyRoutePoints = "a route of more than %1 points";
inline constexpr const char* TooManyTrackPoints = "a track of more than %1 points";
inline constexpr const char* TooManyWaypoints = "more than %1 waypoints";
inline constexpr const char* TooManyRoutes = "more than %1 routes";
inline constexpr const char* TooManyPlannedPoints = "more than %1 route points";
inline constexpr const char* PositionOutside =
    "the position %1, %2 is outside GPX's latitudes -90..90 and longitudes -180..180";

// Nothing ties this list to the constants above, so a new message has to be entered here by hand
// too.
inline constexpr const char* All[] = {NotGpx,           NeitherOverlayNorGpx, TokenTooLong,       TextTooLong,
                                      MissingAttribute, NotANumber,           OutOfRange,         BadElevation,
                                      BadTime,          TooManyRoutePoints,   TooManyTrackPoints, TooManyWaypoints,
                                      TooManyRoutes,    TooManyPlannedPoints, PositionOutside};

}  // namespace GpxFaults
