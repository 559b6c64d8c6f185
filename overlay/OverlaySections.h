#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The sections of an overlay text that an upload looks at, found in one pass. Bodies are views
// into the text: the lines between a section's own line and the next section line.

struct TSymbolSection {
    std::int32_t Number = 0;  // n of "Symbol n"
    std::string_view Body;
};

struct TOverlaySections {
    std::optional<std::string_view> Overlay;  // the first "Overlay" section
    std::vector<TSymbolSection> Symbols;      // the first "Symbol n" for each n, by n
};

TOverlaySections FindOverlaySections(std::string_view text);
