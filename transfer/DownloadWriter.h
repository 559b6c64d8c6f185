#pragma once

#include <functional>
#include <memory>
#include <string>

#include "garmin/records/GarminRecords.h"

// Where a download's records go, in the order the receiver hands them out. Every call may throw
// TQuillonError naming the file and the reason; the session then stops the download.
class TDownloadWriter {
public:
    virtual ~TDownloadWriter() = default;

    virtual void WriteWaypoint(const TGarminWaypoint& waypoint) = 0;
    // Only the first Count points of a route or track are valid.
    virtual void WriteRoute(const TGarminRoute& route) = 0;
    virtual void WriteTrack(const TGarminTrack& track) = 0;
    // Completes the file (its closing part) and releases it; throws when that cannot be stored.
    virtual void Finish() = 0;
};

// Opens the writer of a download into the named file; throws when the file cannot be made.
using TDownloadWriterFactory = std::function<std::unique_ptr<TDownloadWriter>(const std::string& fileName)>;
