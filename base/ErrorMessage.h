#pragma once

#include <exception>
#include <string>

// The message of a failure held as an exception_ptr, for a report that outlives the handler.
std::string ErrorMessage(const std::exception_ptr& error);
