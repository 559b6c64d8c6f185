/*
 * Composes the German report on a download from its session result. DownloadNotice gathers
 * paragraphs in a fixed order, from the reason for stopping to the records that never came, and
 * asks a helper for the wording of most of them. NoticeOfTrouble looks at the same fields of the
 * result, so the choice of box and the text shown in it agree.
 */
#include "desktop/DownloadNotice.h"

#include <QStringList>

#include "desktop/ErrorBox.h"
#include "desktop/ListedLines.h"
#include "desktop/MainWindow.h"
#include "host/Windows1252.h"

namespace {

QString KindName(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return QStringLiteral("Wegpunkte");
        case TRecordKind::Route: return QStringLiteral("Routen");
        // Leaves the switch for the return below it, which gives the function a value on every
        // path.
        case TRecordKind::Track: break;
    }
    return QStringLiteral("Tracks");
}

// A unit that is a drive leaves out whole files, each named with its reason.
QString SkippedText(const std::vector<TSkippedRecord>& skipped, const QString& fileName) {
    const std::size_t n = skipped.size();
    // The list must not be empty, which DownloadNotice checks before the call. Number 0 marks a
    // whole file, and the first entry alone decides the heading for the list.
    const bool files = skipped.front().Number == 0;
    QStringList lines;
    if (files)
        lines << (n == 1 ? QStringLiteral("1 Datei des Geräts konnte nicht gelesen werden; ihr Inhalt fehlt in %1:")
                               .arg(fileName)
                         : QStringLiteral("%1 Dateien des Geräts konnten nicht gelesen werden; ihr Inhalt fehlt in %2:")
                               .arg(n)
                               .arg(fileName));
    else
        lines << (n == 1 ? QStringLiteral("1 Datensatz konnte nicht gelesen werden und fehlt in %1:").arg(fileName)
                         : QStringLiteral("%1 Datensätze konnten nicht gelesen werden und fehlen in %2:")
                               .arg(n)
                               .arg(fileName));
    // Each entry is told apart again here: a file shows just its reason, while a record numbered 3
    // among the routes reads "Routen, Datensatz 3: " and then the reason.
    lines << ListedLines(skipped, [](const TSkippedRecord& record) {
        if (record.Number == 0) return MessageText(record.Reason);
        return QStringLiteral("%1, Datensatz %2: %3")
            .arg(KindName(record.Kind))
            .arg(record.Number)
            .arg(MessageText(record.Reason));
    });
    return lines.join(QLatin1Char('\n'));
}

QString MissingText(const TMissingRecords& missing) {
    return missing.Count == 1
               ? QStringLiteral("1 angekündigter Datensatz der %1 kam nicht an.").arg(KindName(missing.Kind))
               : QStringLiteral("%1 angekündigte Datensätze der %2 kamen nicht an.")
                     .arg(missing.Count)
                     .arg(KindName(missing.Kind));
}

QString SavedText(const TSessionResult& result, const QString& fileName) {
    // Both values go in with one call of arg, so a file name that itself contains "%2" is not
    // mistaken for a placeholder.
    QString text = QStringLiteral("In %1 gespeichert: %2.").arg(fileName, MovedText(result.Moved));
    if (!result.Completed()) text += QStringLiteral(" Die Datei enthält nur, was bis dahin ankam.");
    return text;
}

// Worded as the error box words the failure that stopped a run.
QString StopText(const TSessionResult& result) {
    // The failure is thrown again just to be caught, because ErrorText needs the exception's real
    // type to recognise a file error. A completed result throws nothing and gives an empty text.
    try {
        ThrowIfStopped(result);
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
    return {};
}

}  // namespace

QString Counted(std::int32_t n, const char* one, const char* many) {
    // Only 1 takes the singular, so 0 gives "0 Routen".
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

QString MovedText(const TMovedCounts& moved) {
    return QStringLiteral("%1, %2 und %3")
        .arg(Counted(moved.Waypoints, "Wegpunkt", "Wegpunkte"), Counted(moved.Routes, "Route", "Routen"),
             Counted(moved.Tracks, "Track", "Tracks"));
}

bool NoticeOfTrouble(const TSessionResult& result) {
    return !result.Completed() || !result.Saved || !result.Skipped.empty() || !result.Missing.empty();
}

QString DownloadNotice(const TSessionResult& result, const QString& fileName, bool existed) {
    QStringList parts;
    if (!result.Completed()) parts << StopText(result);
    // Without a saved file, the sentence that nothing was received appears only if no record was
    // moved; the fate of the file is told either way, by whether it existed before.
    if (result.Saved)
        parts << SavedText(result, fileName);
    else
        parts << (result.Moved.Any() ? QString() : QStringLiteral("Vom GPS wurden keine Daten empfangen. ")) +
                     (existed ? QStringLiteral("%1 bleibt unverändert.").arg(fileName)
                              : QStringLiteral("%1 wurde nicht angelegt.").arg(fileName));
    if (!result.Skipped.empty()) parts << SkippedText(result.Skipped, fileName);
    // One line for each kind of missing record, joined into a single paragraph; blank lines
    // separate the paragraphs themselves.
    QStringList missing;
    for (const TMissingRecords& records : result.Missing) missing << MissingText(records);
    if (!missing.isEmpty()) parts << missing.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}
