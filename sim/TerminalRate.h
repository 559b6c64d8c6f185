#pragma once

#include <cstdint>

// The rate set on a terminal, in baud; 0 when it cannot be read or is not a standard one. On a
// pseudo-terminal's master it is the rate the host set on the slave.
std::int32_t TerminalRate(int fd);
