#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "garmin/RecordKind.h"

// One transfer of a run as its user sees it: a line for a log, and what moves for a host that
// words it its own way.
struct TTransferPart {
    std::string Title;                // "Downloading waypoints", "Uploading ROUTE 000 (3 points)"
    std::optional<TRecordKind> Kind;  // none while the line changes its rate
    bool Upload = false;
    std::string Name;        // the route an upload sends, Windows-1252
    std::int32_t Count = 0;  // what an upload sends: its waypoints, or the route's points
    std::int32_t Baud = 0;   // the rate a line change goes to
};

inline TTransferPart LineRatePart(std::string title, std::int32_t baud) {
    TTransferPart part;
    part.Title = std::move(title);
    part.Baud = baud;
    return part;
}

inline TTransferPart DownloadPart(std::string title, TRecordKind kind) {
    TTransferPart part;
    part.Title = std::move(title);
    part.Kind = kind;
    return part;
}

// `name` only for a route.
inline TTransferPart UploadPart(std::string title, TRecordKind kind, std::int32_t count, std::string name = {}) {
    TTransferPart part = DownloadPart(std::move(title), kind);
    part.Upload = true;
    part.Count = count;
    part.Name = std::move(name);
    return part;
}
