#include "desktop/OverlayFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString OverlayStartFolder() {
    QStringList candidates;
#ifdef Q_OS_WIN
    candidates << QStringLiteral("C:/Programme/Kartex V3/Overlay");
#endif
    candidates << QDir::home().filePath(QStringLiteral("Kartex/Overlay"));
    for (const QString& folder : candidates)
        if (QFileInfo(folder).isDir()) return QDir::toNativeSeparators(folder);
    return QDir::homePath();
}
