#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/SessionResult.h"

// "1 waypoint", "2 routes": `n` of what.
std::string Count(std::int64_t n, const std::string& what);
// "waypoint", "route", "track"
const char* KindName(TRecordKind kind);

// What quillon-cli says at the end of a download, a line each: the downloads the receiver has no
// protocol for, the records left out or missing, and what was saved where, or that the file was
// left as it was.
std::vector<std::string> DownloadReport(const TSessionResult& result, const std::string& fileName);
