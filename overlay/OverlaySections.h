#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "overlay/PolylinePoints.h"

// The sections of an overlay text that an upload looks at and the keys it reads in them,
// gathered in one pass over the lines. Values are the first of their name in the section, as
// views into the text.

enum class TSymbolKind { Other, Waypoint, Polyline };
// What the low eight bits of a symbol's Typ make of it.
TSymbolKind SymbolKind(std::int32_t typ);

struct TSymbolSection {
    std::int32_t Number = 0;  // n of "Symbol n"
    std::optional<std::int32_t> Typ;
    std::optional<std::int32_t> Punkte;
    std::optional<std::string_view> XKoord;
    std::optional<std::string_view> YKoord;
    // The points, read in the same pass when Typ and Punkte came before them.
    std::optional<TLine> Points;
    // The lines between the section's own line and the next section line, for reading the
    // points afterwards when they could not be taken in the pass.
    std::string_view Body;
};

struct TOverlaySections {
    bool OverlaySection = false;          // the file has an "Overlay" section
    std::int32_t SymbolCount = 0;         // "Symbols" of the first "Overlay" section, 0 without one
    std::vector<TSymbolSection> Symbols;  // the first "Symbol n" for each n, by n
};

TOverlaySections FindOverlaySections(std::string_view text);
