/*
 * Builds default names from a fixed prefix and a zero-padded number. WriteName does the work in a
 * buffer the caller provides; Name wraps it for the functions that return a string, while
 * WriteRoutePointName exposes it without an allocation.
 */
#include "transfer/PlannedNames.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// A prefix and a number of at least so many digits, as "%s%N.Nd" writes them.
struct TNameForm {
    std::string_view Prefix;
    int Digits;
};
constexpr TNameForm WaypointForm{"WP", 4};
constexpr TNameForm RouteForm{"ROUTE ", 3};
constexpr TNameForm RoutePointForm{"RP", 4};
constexpr TNameForm TrackForm{"TRACK ", 3};

// Digits is a minimum: for width 4, 7 becomes "0007" and 12345 is written whole. No terminator is
// added; the returned end marks the length.
char* WriteName(char* out, const TNameForm& form, std::size_t number) {
    out = std::copy(form.Prefix.begin(), form.Prefix.end(), out);
    // Twenty digits hold the largest 64-bit number, so the conversion cannot run out of room.
    char digits[20];
    char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < form.Digits) {
        std::memset(out, '0', static_cast<std::size_t>(form.Digits - length));
        out += form.Digits - length;
    }
    return std::copy(digits, end, out);
}

std::string Name(const TNameForm& form, std::size_t number) {
    // The longest result is "ROUTE " with 20 digits, 26 characters.
    char name[MaxPlannedName];
    return std::string(name, WriteName(name, form, number));
}

}  // namespace

std::string WaypointName(std::size_t number) { return Name(WaypointForm, number); }

std::string RouteName(std::size_t number) { return Name(RouteForm, number); }

std::string TrackName(std::size_t number) { return Name(TrackForm, number); }

std::string RoutePointName(std::size_t number) { return Name(RoutePointForm, number); }

char* WriteRoutePointName(char* out, std::size_t number) { return WriteName(out, RoutePointForm, number); }
