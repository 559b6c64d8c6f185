/*
 * Turns the outcome of a transfer into closing lines of text, from the session's result and, for
 * an upload, the plan it was sent from. UploadReport gives one line of counts when everything
 * went, otherwise two lines that name the records on either side. VerificationReport lists by kind
 * and name what a further reading settled or left in doubt, and says so when all matched. Neither
 * prints or keeps state: the caller gets the lines in a vector.
 */
#include "cli/TransferReport.h"

#include "cli/DownloadReport.h"
#include "garmin/records/CodePage1252.h"

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return Windows1252ToUtf8(text, TUnassigned1252::QuestionMark);
}

// The kind stands before each name because one list can mix kinds. The string overload then joins
// and converts the finished entries.
std::string Joined(const std::vector<TNamedRecord>& records) {
    std::vector<std::string> names;
    for (const TNamedRecord& record : records) names.push_back(KindName(record.Kind) + (" " + record.Name));
    return Joined(names);
}

// "2 waypoints (A, B)"; nothing for none.
void Listed(std::vector<std::string> names, const std::string& what, std::vector<std::string>& parts) {
    if (!names.empty())
        parts.push_back(Count(static_cast<std::int64_t>(names.size()), what) + " (" + Joined(names) + ")");
}

// Takes the names from `first` up to but without `end`, cut off at the size of the list: with 3
// records, 0 and 5 give all three names, 0 and 0 give none.
template <class TRecord>
std::vector<std::string> Names(const std::vector<TRecord>& records, std::size_t first, std::size_t end) {
    std::vector<std::string> names;
    for (std::size_t i = first; i < end && i < records.size(); ++i) names.push_back(records[i].Name);
    return names;
}

}  // namespace

std::vector<std::string> UploadReport(const TSessionResult& result, const TUploadPlan& plan) {
    const TMovedCounts& sent = result.Moved;
    if (!result.Unsent.Any())
        return {"Sent " + Count(sent.Waypoints, "waypoint") + ", " + Count(sent.Routes, "route") + " and " +
                Count(sent.Tracks, "track")};
    std::vector<std::string> taken;
    // The number sent doubles as an end index into the plan: with 2 of 5 waypoints moved, the
    // first two are named. This relies on each kind being sent in the plan's order.
    Listed(Names(plan.Waypoints, 0, static_cast<std::size_t>(sent.Waypoints)), "waypoint", taken);
    Listed(Names(plan.Routes, 0, static_cast<std::size_t>(sent.Routes)), "route", taken);
    Listed(Names(plan.Tracks, 0, static_cast<std::size_t>(sent.Tracks)), "track", taken);
    std::vector<std::string> missed;
    // The missed names come from the session's own lists, not from the rest of the plan.
    Listed(result.Unsent.Waypoints, "waypoint", missed);
    Listed(result.Unsent.Routes, "route", missed);
    Listed(result.Unsent.Tracks, "track", missed);
    return {"Sent completely: " + (taken.empty() ? std::string("nothing") : Joined(taken)),
            "Not sent: " + Joined(missed)};
}

std::vector<std::string> VerificationReport(const TSessionResult& result, bool upload) {
    if (!result.Verification) return {};
    const TVerification& found = *result.Verification;
    std::vector<std::string> lines;
    // The two lists are tested apart, so one report can hold both. `upload` changes only the
    // wording: an upload is compared with what was sent, a download with its other reads.
    if (!found.Settled.empty())
        lines.push_back(
            (upload ? "Read back different and sent again: " : "Read differently, settled by a third read: ") +
            Joined(found.Settled));
    if (!found.Doubtful.empty())
        lines.push_back((upload ? "Still different from what was sent: " : "No two reads agree on: ") +
                        Joined(found.Doubtful));
    if (found.Matched())
        lines.push_back(upload ? "Verified: the receiver holds the waypoints and routes as sent"
                               : "Verified: every record read alike at least twice");
    return lines;
}
