/*
 * Turns a declared path into folder names, matches those against what exists, and checks where a
 * path really ends. RelativeParts works on the text alone and cannot see symbolic links;
 * WithinVolume covers those.
 */
#include "drive/VolumePath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

std::optional<QStringList> RelativeParts(const QString& path) {
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    const QString trimmed = path.trimmed();
    // "C:Garmin" is refused as well as "C:\Garmin".
    if (trimmed.isEmpty() || separators.match(trimmed).capturedStart() == 0 || driveLetter.match(trimmed).hasMatch())
        return std::nullopt;
    QStringList parts;
    for (const QString& part : trimmed.split(separators, Qt::SkipEmptyParts)) {
        if (part == QStringLiteral("..")) return std::nullopt;
        if (part != QStringLiteral(".")) parts.push_back(part);
    }
    return parts;
}

std::optional<QString> ResolveBelow(const QString& folder, const QStringList& parts) {
    QString path = folder;
    for (const QString& part : parts) {
        const QDir dir(path);
        // The exact name wins, so "GPX" is not mistaken for a "gpx" beside it.
        if (!dir.exists(part)) {
            const QStringList all =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto same = std::find_if(all.begin(), all.end(), [&](const QString& name) {
                return name.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (same == all.end()) return std::nullopt;
            path = dir.filePath(*same);
        } else {
            path = dir.filePath(part);
        }
    }
    return path;
}

bool WithinVolume(const QString& volume, const QString& path) {
    const QString root = QFileInfo(volume).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    // The canonical path of something that does not exist is empty.
    if (root.isEmpty() || real.isEmpty()) return false;
    // The added slash keeps "/media/unit2" from passing as part of "/media/unit"; a root of "/"
    // already ends in one.
    return real == root || real.startsWith(root.endsWith(u'/') ? root : root + u'/');
}
