/*
 * Turns the outcome of a transfer into text for the user. Both public functions return an empty
 * string when there is nothing to tell, so a caller can test the result. Records of different
 * kinds are brought into one form, TNamedRecord, which RecordText words and Listed puts under a
 * heading.
 */
#include "desktop/TransferChecks.h"

#include <QCoreApplication>
#include <QStringList>

#include "desktop/ListedLines.h"
#include "host/Windows1252.h"

namespace {

QString RecordText(const TNamedRecord& record) {
    const QString name = FromWindows1252(record.Name);
    switch (record.Kind) {
        // Each kind has a whole phrase of its own, so that a translation can place the name where
        // its grammar wants it.
        case TRecordKind::Waypoint: return QCoreApplication::translate("TransferChecks", "Waypoint %1").arg(name);
        case TRecordKind::Route: return QCoreApplication::translate("TransferChecks", "Route %1").arg(name);
        // Track leaves the switch for the return below it, so the function returns a text on every
        // path, even for a value outside the enumeration.
        case TRecordKind::Track: break;
    }
    return QCoreApplication::translate("TransferChecks", "Track %1").arg(name);
}

// The heading, then one record a line.
QString Listed(const QString& heading, const std::vector<TNamedRecord>& records) {
    return (QStringList{heading} + ListedLines(records, RecordText)).join(QLatin1Char('\n'));
}

// The unsent names come as plain strings in one list per kind; this attaches the kind that
// RecordText needs.
std::vector<TNamedRecord> Named(TRecordKind kind, const std::vector<std::string>& names) {
    std::vector<TNamedRecord> records;
    for (const std::string& name : names) records.push_back({kind, name});
    return records;
}

}  // namespace

QString UnsentText(const TUnsentRecords& unsent) {
    // Without this test the heading would appear with no record under it.
    if (!unsent.Any()) return {};
    // The order in the message is fixed: waypoints, then routes, then tracks.
    std::vector<TNamedRecord> records = Named(TRecordKind::Waypoint, unsent.Waypoints);
    for (TNamedRecord& route : Named(TRecordKind::Route, unsent.Routes)) records.push_back(route);
    for (TNamedRecord& track : Named(TRecordKind::Track, unsent.Tracks)) records.push_back(track);
    return Listed(QCoreApplication::translate("TransferChecks", "The GPS did not get these completely:"), records);
}

QString VerificationText(const TSessionResult& result, bool upload) {
    if (!result.Verification) return {};
    const TVerification& found = *result.Verification;
    // The parts do not exclude each other: a run with both settled and doubtful records gets both
    // lists, settled first, with an empty line between them.
    QStringList parts;
    // The same list means different things: after an upload these records were sent a second time,
    // after a download a third read decided.
    if (!found.Settled.empty())
        parts << Listed(
            upload ? QCoreApplication::translate("TransferChecks", "Read back different and sent again:")
                   : QCoreApplication::translate("TransferChecks", "Read differently, settled by a third read:"),
            found.Settled);
    if (!found.Doubtful.empty())
        parts << Listed(upload ? QCoreApplication::translate("TransferChecks", "Still different from what was sent:")
                               : QCoreApplication::translate(
                                     "TransferChecks", "No two reads agree on these; the file holds the first read:"),
                        found.Doubtful);
    if (found.Matched())
        parts << (upload ? QCoreApplication::translate("TransferChecks",
                                                       "Verified: the GPS holds the waypoints and routes as sent.")
                         : QCoreApplication::translate("TransferChecks",
                                                       "Verified: every record was read alike at least twice."));
    return parts.join(QStringLiteral("\n\n"));
}
