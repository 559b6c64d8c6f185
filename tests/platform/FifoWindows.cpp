#include "tests/platform/Fifo.h"

// Windows keeps its named pipes outside the file system.
bool MakeFifo(const std::string&) { return false; }
