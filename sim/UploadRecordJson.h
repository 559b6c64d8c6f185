#pragma once

#include <string>

#include "sim/UploadRecord.h"

// The record as JSON: "waypoints" and "routes" in the data set's shapes (each route with
// its "links" count), "record_counts", "completions", "packets" ({"id", "data" in hex})
// and "errors".
std::string UploadRecordJson(const TUploadRecord& record);
// Throws TQuillonError when the file cannot be written.
void WriteUploadRecord(const TUploadRecord& record, const std::string& path);
