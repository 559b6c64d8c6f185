/*
 * Makes the default names of waypoints, routes and route points from a prefix and a padded number.
 * WriteName fills a caller's buffer, and Name wraps it for the functions that return a string.
 */
#include "overlay/PlannedNames.h"

#include <algorithm>
#include <string_view>

#include "overlay/OverlayNumbers.h"

namespace {

// A prefix and a number of at least so many digits, as "%s%N.Nd" writes them.
struct TNameForm {
    std::string_view Prefix;
    int Digits;
};
constexpr TNameForm WaypointForm{"WP", 4};
constexpr TNameForm RouteForm{"ROUTE ", 3};
constexpr TNameForm RoutePointForm{"RP", 4};

char* WriteName(char* out, const TNameForm& form, std::size_t number) {
    return WriteZeroPadded(std::copy(form.Prefix.begin(), form.Prefix.end(), out), number, form.Digits);
}

std::string Name(const TNameForm& form, std::size_t number) {
    // The longest prefix has 6 characters and a 64-bit number at most 20 digits, so 32 are enough
    // without a terminator.
    char name[MaxPlannedName];
    return std::string(name, WriteName(name, form, number));
}

}  // namespace

std::string WaypointName(std::size_t number) { return Name(WaypointForm, number); }

std::string RouteName(std::size_t number) { return Name(RouteForm, number); }

std::string RoutePointName(std::size_t number) { return Name(RoutePointForm, number); }

char* WriteRoutePointName(char* out, std::size_t number) { return WriteName(out, RoutePointForm, number); }

// PointNames may be shorter than Points. The view refers into `planned` and must not outlive its
// names.
std::string_view OwnPointName(const TPlannedRoute& planned, std::size_t index) {
    return index < planned.PointNames.size() ? std::string_view(planned.PointNames[index]) : std::string_view();
}
