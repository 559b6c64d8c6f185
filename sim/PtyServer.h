#pragma once

#include <csignal>

#include "sim/SimLine.h"
#include "sim/SimReceiver.h"

// Moves bytes between the pseudo-terminal's master side and the receiver and ticks it,
// until `stop` becomes nonzero (set from a signal handler). The host's rate is read from the
// terminal; with `pace` bytes cross no faster than a tenth of their rate per second, each way.
// Returns what crossed the line.
TWireCount ServePty(TSimReceiver& receiver, int masterFd, bool pace, const volatile std::sig_atomic_t& stop);
