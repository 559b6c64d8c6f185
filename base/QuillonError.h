#pragma once

#include <stdexcept>
#include <string>

// The one error type of the system. Its message is the system's own text
// ("Short Packet", "Unsupported waypoint format", ...), shown to the user as is.
class TQuillonError : public std::runtime_error {
public:
    explicit TQuillonError(const std::string& message) : std::runtime_error(message) {}
};
