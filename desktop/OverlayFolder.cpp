/*
 * Picks the first folder that exists at the time of the call, from the remembered one down to the
 * home folder.
 */
#include "desktop/OverlayFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "desktop/RememberedSettings.h"

QString OverlayStartFolder() {
    const QString last = ReadLastFolder();
    // The remembered folder may have been deleted or unmounted since it was stored.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    // Only Windows has the first; elsewhere it is never a folder.
    const QStringList candidates{QStringLiteral("C:/Programme/Kartex V3/Overlay"),
                                 QDir::home().filePath(QStringLiteral("Kartex/Overlay"))};
    for (const QString& folder : candidates)
        if (QFileInfo(folder).isDir()) return QDir::toNativeSeparators(folder);
    return QDir::homePath();
}
