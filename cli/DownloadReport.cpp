/*
 * Builds the closing lines of a download from the session's result, without printing them. Count
 * and KindName supply the wording, so that numbers and nouns agree throughout.
 */
#include "cli/DownloadReport.h"

// Only exactly 1 is singular: 0 gives "0 waypoints". The plural just adds an s, so `what` must be
// a noun that allows it.
std::string Count(std::int64_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

const char* KindName(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return "waypoint";
        case TRecordKind::Route: return "route";
        case TRecordKind::Track: break;
    }
    return "track";
}

namespace {

std::string Saved(const TMovedCounts& moved, const std::string& fileName) {
    return "Saved " + Count(moved.Waypoints, "waypoint") + ", " + Count(moved.Routes, "route") + " and " +
           Count(moved.Tracks, "track") + " to " + fileName;
}

std::string TargetName(const std::string& fileName) { return fileName == "-" ? "standard output" : fileName; }

}  // namespace

// Problems come first and the outcome last, so the line on what was saved ends the report.
std::vector<std::string> DownloadReport(const TSessionResult& result, const std::string& fileName) {
    std::vector<std::string> lines;
    for (TRecordKind kind : result.NotSupported)
        lines.push_back(std::string("The receiver has no ") + KindName(kind) + " protocol: no " + KindName(kind) +
                        "s asked for");
    // Number 0 marks a whole file, which has neither kind nor number to name.
    for (const TSkippedRecord& record : result.Skipped)
        lines.push_back(record.Number == 0 ? "Left out a file: " + record.Reason
                                           : std::string("Left out ") + KindName(record.Kind) + " record " +
                                                 std::to_string(record.Number) + ": " + record.Reason);
    for (const TMissingRecords& missing : result.Missing)
        lines.push_back("Missing " + Count(missing.Count, std::string(KindName(missing.Kind)) + " record") +
                        " that the receiver announced");
    // Without a save, standard output differs from a file: what was already written there cannot
    // be taken back. For a file the line reads "Nothing received: a.gpx left as it was", or just
    // "a.gpx left as it was" when records had arrived.
    if (result.Saved)
        lines.push_back(Saved(result.Moved, TargetName(fileName)));
    else if (fileName == "-")
        lines.push_back(result.Moved.Any() ? "What arrived is on standard output" : "Nothing received");
    else
        lines.push_back((result.Moved.Any() ? "" : "Nothing received: ") + fileName + " left as it was");
    return lines;
}
