/*
 * Creates the pipe with mkfifo, which fails if the path exists.
 */
#include <sys/stat.h>

#include "tests/platform/Fifo.h"

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
