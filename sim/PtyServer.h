#pragma once

#include <csignal>

#include "sim/SimReceiver.h"

// Milliseconds between two ticks of the receiver on a real line.
inline constexpr int SimTickMs = 100;
// 9600 baud, 8N1.
inline constexpr double PacedBytesPerSecond = 960.0;

// Moves bytes between the pseudo-terminal's master side and the receiver and ticks it,
// until `stop` becomes nonzero (set from a signal handler). With `pace` the receiver's
// output leaves no faster than a 9600-baud line would carry it.
void ServePty(TSimReceiver& receiver, int masterFd, bool pace, const volatile std::sig_atomic_t& stop);
