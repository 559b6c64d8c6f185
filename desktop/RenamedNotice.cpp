/*
 * Puts a translated heading above one line for each listed change; the heading comes even for an
 * empty list, so callers test for that first.
 */
#include "desktop/RenamedNotice.h"

#include <QCoreApplication>
#include <QStringList>

#include "desktop/ListedLines.h"
#include "host/Windows1252.h"

QString RenamedNotice(const std::vector<TNameChange>& changes) {
    QStringList lines{QCoreApplication::translate(
        "RenamedNotice",
        "These names did not fit into the GPS or would have been the same there; it got them like this:")};
    lines << ListedLines(changes, [](const TNameChange& change) {
        // Both names go in with one arg() call, so a "%2" inside a name stays text.
        return QCoreApplication::translate("RenamedNotice", "\"%1\" as %2")
            .arg(FromWindows1252(change.Source), FromWindows1252(change.Sent));
    });
    return lines.join(QLatin1Char('\n'));
}
