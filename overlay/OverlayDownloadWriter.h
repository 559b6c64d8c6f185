#pragma once

#include <memory>
#include <string>

#include "overlay/OverlayWriter.h"
#include "transfer/DownloadWriter.h"

// A download into an overlay file: point symbols for waypoints, polylines for routes and tracks,
// and the closing section with the number of blocks at the end.
class TOverlayDownloadWriter : public TDownloadWriter {
public:
    // Throws "Cannot create file %s" when the file cannot be made.
    explicit TOverlayDownloadWriter(const std::string& fileName) { Writer.Open(fileName); }

    void WriteWaypoint(const TGarminWaypoint& waypoint) override { Writer.WriteWaypoint(waypoint); }
    void WriteRoute(const TGarminRoute& route) override { Writer.WriteRoute(route); }
    void WriteTrack(const TGarminTrack& track) override { Writer.WriteTrack(track); }
    void Finish() override;

private:
    TOverlayWriter Writer;
};

// The writer factory of a session's download into an overlay file.
std::unique_ptr<TDownloadWriter> OpenOverlayWriter(const std::string& fileName);
