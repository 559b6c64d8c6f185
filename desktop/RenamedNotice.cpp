/*
 * Builds the notice from an introductory line and the lines ListedLines makes of the changes.
 */
#include "desktop/RenamedNotice.h"

#include <QStringList>

#include "desktop/ListedLines.h"
#include "host/Windows1252.h"

QString RenamedNotice(const std::vector<TNameChange>& changes) {
    QStringList lines{
        QStringLiteral("Diese Namen passten nicht in das GPS oder wären dort gleich gewesen; "
                       "es hat sie so erhalten:")};
    lines << ListedLines(changes, [](const TNameChange& change) {
        // Both names go into one arg() call, so a "%2" inside the first is not replaced.
        return QStringLiteral("„%1“ als %2").arg(FromWindows1252(change.Source), FromWindows1252(change.Sent));
    });
    return lines.join(QLatin1Char('\n'));
}
