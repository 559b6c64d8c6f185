#pragma once

#include <string>

#include "base/QuillonError.h"
#include "tests/TestFiles.h"

// The message of the TQuillonError that f throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const TQuillonError& e) {
        return e.what();
    }
    return "";
}
