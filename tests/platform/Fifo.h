#pragma once

#include <string>

// Makes a named pipe at the path; false where the system has none in its file system.
bool MakeFifo(const std::string& path);
