/*
 * Composes the message that ends a download, in paragraphs parted by a blank line: why the run
 * stopped, what became of the file, what could not be read and what never came. NoticeOfTrouble
 * looks at the same result, and the main window uses it to choose between the error box and the
 * information box, so a new kind of fault needs a place in both. Singular and plural are separate
 * texts for the translator, and nothing is kept between calls.
 */
#include "desktop/DownloadNotice.h"

#include <QCoreApplication>
#include <QStringList>

#include "desktop/ErrorBox.h"
#include "desktop/ListedLines.h"
#include "desktop/MainWindow.h"
#include "host/Windows1252.h"

namespace {

QString KindName(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::Waypoint: return QCoreApplication::translate("DownloadNotice", "Waypoints");
        case TRecordKind::Route: return QCoreApplication::translate("DownloadNotice", "Routes");
        // Tracks are handled after the switch, which also gives the function a return value on
        // every path.
        case TRecordKind::Track: break;
    }
    return QCoreApplication::translate("DownloadNotice", "Tracks");
}

// A unit that is a drive leaves out whole files, each named with its reason.
QString SkippedText(const std::vector<TSkippedRecord>& skipped, const QString& fileName) {
    const std::size_t n = skipped.size();
    // The first entry decides the headline for the whole list: number 0 marks a file, any other
    // number a record. front() needs a list that is not empty, which DownloadNotice checks before
    // it calls.
    const bool files = skipped.front().Number == 0;
    QStringList lines;
    // The file name is filled in last, so that a "%1" within it is not taken for a placeholder by
    // a later arg.
    if (files)
        lines << (n == 1
                      ? QCoreApplication::translate(
                            "DownloadNotice", "1 file of the unit could not be read; its content is missing from %1:")
                            .arg(fileName)
                      : QCoreApplication::translate(
                            "DownloadNotice",
                            "%1 files of the unit could not be read; their content is missing from %2:")
                            .arg(n)
                            .arg(fileName));
    else
        lines << (n == 1 ? QCoreApplication::translate("DownloadNotice",
                                                       "1 record could not be read and is missing from %1:")
                               .arg(fileName)
                         : QCoreApplication::translate("DownloadNotice",
                                                       "%1 records could not be read and are missing from %2:")
                               .arg(n)
                               .arg(fileName));
    // Here each entry is judged by its own number: a file shows its reason alone, a record also
    // its kind and number.
    lines << ListedLines(skipped, [](const TSkippedRecord& record) {
        if (record.Number == 0) return MessageText(record.Reason);
        return QCoreApplication::translate("DownloadNotice", "%1, record %2: %3")
            .arg(KindName(record.Kind))
            .arg(record.Number)
            .arg(MessageText(record.Reason));
    });
    return lines.join(QLatin1Char('\n'));
}

QString MissingText(const TMissingRecords& missing) {
    // The plural text puts the kind first although it is %2, since arg fills the lowest number
    // first: 3 missing waypoints give "Waypoints: 3 announced records did not arrive."
    return missing.Count == 1
               ? QCoreApplication::translate("DownloadNotice", "%1: 1 announced record did not arrive.")
                     .arg(KindName(missing.Kind))
               : QCoreApplication::translate("DownloadNotice", "%2: %1 announced records did not arrive.")
                     .arg(missing.Count)
                     .arg(KindName(missing.Kind));
}

QString SavedText(const TSessionResult& result, const QString& fileName) {
    // The arg with two strings fills both places in one pass. Chained calls would also replace a
    // "%2" that is part of the file name.
    QString text =
        QCoreApplication::translate("DownloadNotice", "Saved in %1: %2.").arg(fileName, MovedText(result.Moved));
    if (!result.Completed())
        text += QCoreApplication::translate("DownloadNotice", " The file holds only what arrived until then.");
    return text;
}

// Worded as the error box words the failure that stopped a run.
QString StopText(const TSessionResult& result) {
    // ErrorText wants an exception, and a stored one can be read only by throwing it again.
    // ThrowIfStopped does that, or throws the result's message when no exception was stored; for a
    // completed run it returns and the text stays empty.
    try {
        ThrowIfStopped(result);
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
    return {};
}

}  // namespace

// Only 1 takes the singular, so a kind of which nothing came reads "0 routes".
QString Counted(TRecordKind kind, std::int32_t n) {
    switch (kind) {
        case TRecordKind::Waypoint:
            return n == 1 ? QCoreApplication::translate("DownloadNotice", "1 waypoint")
                          : QCoreApplication::translate("DownloadNotice", "%1 waypoints").arg(n);
        case TRecordKind::Route:
            return n == 1 ? QCoreApplication::translate("DownloadNotice", "1 route")
                          : QCoreApplication::translate("DownloadNotice", "%1 routes").arg(n);
        case TRecordKind::Track: break;
    }
    return n == 1 ? QCoreApplication::translate("DownloadNotice", "1 track")
                  : QCoreApplication::translate("DownloadNotice", "%1 tracks").arg(n);
}

QString MovedText(const TMovedCounts& moved) {
    return QCoreApplication::translate("DownloadNotice", "%1, %2 and %3")
        .arg(Counted(TRecordKind::Waypoint, moved.Waypoints), Counted(TRecordKind::Route, moved.Routes),
             Counted(TRecordKind::Track, moved.Tracks));
}

bool NoticeOfTrouble(const TSessionResult& result) {
    // A completed run is not enough: it may have saved no file, or saved one that lacks records.
    return !result.Completed() || !result.Saved || !result.Skipped.empty() || !result.Missing.empty();
}

QString DownloadNotice(const TSessionResult& result, const QString& fileName, bool existed) {
    QStringList parts;
    if (!result.Completed()) parts << StopText(result);
    // Without a saved file the text says what the disk holds now. "No data was received" comes
    // first only if nothing was moved, and brings its own blank at the end: for a new file a.gpx
    // this gives "No data was received from the GPS. a.gpx was not created."
    if (result.Saved)
        parts << SavedText(result, fileName);
    else
        parts << (result.Moved.Any()
                      ? QString()
                      : QCoreApplication::translate("DownloadNotice", "No data was received from the GPS. ")) +
                     (existed ? QCoreApplication::translate("DownloadNotice", "%1 stays unchanged.").arg(fileName)
                              : QCoreApplication::translate("DownloadNotice", "%1 was not created.").arg(fileName));
    if (!result.Skipped.empty()) parts << SkippedText(result.Skipped, fileName);
    // The kinds with missing records share one paragraph, a line each, and an empty list adds no
    // paragraph.
    QStringList missing;
    for (const TMissingRecords& records : result.Missing) missing << MissingText(records);
    if (!missing.isEmpty()) parts << missing.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}
