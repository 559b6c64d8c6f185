#include "desktop/OverlayFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString OverlayStartFolder() {
    // Only Windows has the first; elsewhere it is never a folder.
    const QStringList candidates{QStringLiteral("C:/Programme/Kartex V3/Overlay"),
                                 QDir::home().filePath(QStringLiteral("Kartex/Overlay"))};
    for (const QString& folder : candidates)
        if (QFileInfo(folder).isDir()) return QDir::toNativeSeparators(folder);
    return QDir::homePath();
}
