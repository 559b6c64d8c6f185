#pragma once

#include <string>
#include <string_view>

// UTC date-time values (days since 1899-12-30) as ISO 8601 text, "2024-05-01T10:00:00Z".
// Parsing accepts an optional fraction of seconds and an optional final "Z"; anything else
// throws TQuillonError naming the text.
double ParseIsoDateTime(std::string_view text);
// Whole seconds, rounded.
std::string FormatIsoDateTime(double dateTime);
