/*
 * Rethrows a stored exception to read its text; the pointer must not be null, as
 * std::rethrow_exception requires.
 */
#include "base/ErrorMessage.h"

std::string ErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown failure";
    }
}
