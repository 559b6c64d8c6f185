#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "transfer/UploadPlan.h"

// Tracks of a few shapes for measuring thinning, the same on every run and with every library.
struct TSampleTrack {
    std::string Name;  // letters, digits and '-', fit for a file name
    TLine Line;
};

// Each shape in `points` points: a noisy hiking walk, switchbacks, a spiral, and a meandering
// course across ±180° longitude.
std::vector<TSampleTrack> SampleTracks(std::size_t points);
