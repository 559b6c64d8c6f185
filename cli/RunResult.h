#pragma once

#include <string>

inline constexpr int ExitOk = 0;
inline constexpr int ExitError = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitStopped = 3;

// What the program reports at its end: the exit status and, unless it is 0, why.
struct TRunResult {
    int ExitStatus = ExitOk;
    std::string Message;
};
