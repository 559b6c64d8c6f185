#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property ends the run, under libFuzzer (which keeps the input) and in the plain
// replay alike; assert() would vanish under NDEBUG.
inline void FuzzRequire(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}
