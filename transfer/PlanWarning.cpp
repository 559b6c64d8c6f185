/*
 * Words a warning about missing coordinates. PlanWarningText builds the English sentence and
 * leaves the point numbers to MissingPointList, which takes its joining words from the caller.
 */
#include "transfer/PlanWarning.h"

std::string MissingPointList(const TPlanWarning& warning, std::string_view conjunction, std::string_view more) {
    std::string text;
    for (std::size_t i = 0; i < warning.FirstMissing.size(); ++i)
        text += (i ? ", " : "") + std::to_string(warning.FirstMissing[i]);
    // With 15 missing and 10 listed this adds "and 5 more"; when all are listed, neither word
    // appears.
    if (warning.MissingCount > warning.FirstMissing.size())
        text += " " + std::string(conjunction) + " " +
                std::to_string(warning.MissingCount - warning.FirstMissing.size()) + " " + std::string(more);
    return text;
}

std::string PlanWarningText(const TPlanWarning& warning) {
    const std::string symbol = "Symbol " + std::to_string(warning.Symbol);
    // A waypoint returns here, before the polyline's counts are read.
    if (warning.Waypoint) return symbol + " has no XKoord or YKoord: it goes as -999";
    return symbol + " lacks point" + (warning.MissingCount == 1 ? " " : "s ") +
           MissingPointList(warning, "and", "more") + " of its Punkte=" + std::to_string(warning.PointCount) +
           ": they go as -999";
}
