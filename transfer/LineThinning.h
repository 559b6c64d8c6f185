#pragma once

#include <cstddef>
#include <vector>

#include "transfer/UploadPlan.h"

// Fitting a line to the points a receiver holds. Distances are on a sphere of the earth's mean
// radius, so that lines over a pole or across ±180° longitude thin like any other.

// The points of `line` to keep so that at most `maxPoints` remain: always the first and the last and every point
// whose `keep` flag is set (keep is empty or line.size() long); of the others, those whose removal would move the
// line most, chosen as Douglas–Peucker does (top-down: split at the point farthest from the chord between kept
// neighbours, on the sphere) until maxPoints are kept. Indices ascending. When the mandatory points alone exceed
// maxPoints, exactly the mandatory points. maxPoints >= 2 (callers refuse less).
std::vector<std::size_t> ThinnedPoints(const TLine& line, std::size_t maxPoints, const std::vector<bool>& keep = {});

// The largest distance in metres of a point of `line` from the kept line (the great-circle segments between
// consecutive kept points around it); 0 when everything is kept. `kept` ascends and is not empty unless `line`
// is; a point before the first or after the last kept point counts its distance to that point.
double LargestDeviation(const TLine& line, const std::vector<std::size_t>& kept);
