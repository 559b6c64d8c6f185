#pragma once

#include <string>

#include "sim/SimLine.h"

// {"bytes_to_host", "bytes_from_host", "seconds"}. Throws TQuillonError when the file cannot be
// written.
void WriteWireCount(const TWireCount& count, const std::string& path);
