#include "cli/NameChangeReport.h"

#include "garmin/records/CodePage1252.h"

namespace {

std::string Quoted(const std::string& name) {
    return '"' + Windows1252ToUtf8(name, TUnassigned1252::QuestionMark) + '"';
}

}  // namespace

// In one piece: standard error writes every insertion at once, and a file may rename a million.
void ReportNameChanges(const std::vector<TNameChange>& changes, std::ostream& out) {
    std::string report;
    for (const TNameChange& change : changes)
        report += "quillon-cli: " + Quoted(change.Source) + " is sent as " + Quoted(change.Sent) + '\n';
    out << report;
}
