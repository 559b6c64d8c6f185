/*
 * Walks the folders of a unit's GPX locations and lists the files found there, with one collector
 * doing the work for all locations. Its set of canonical paths is shared between them, so a file
 * reachable from two locations is listed under the first.
 */
#include "drive/UnitGpxFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <set>

#include "drive/VolumePath.h"

namespace {

class TCollector {
public:
    explicit TCollector(const QString& volume) : Volume(volume), Root(QDir(volume)) {}

    void AddLocation(const std::string& location) {
        const std::optional<QStringList> parts = RelativeParts(QString::fromStdString(location));
        if (!parts) return;
        const std::optional<QString> folder = ResolveBelow(Volume, *parts);
        if (!folder) return;
        std::vector<TUnitFile> found;
        AddFolder(*folder, found);
        // Sorted per location, across its subfolders, so the locations keep the order of the
        // description.
        std::sort(found.begin(), found.end(), [](const TUnitFile& a, const TUnitFile& b) { return a.Shown < b.Shown; });
        Files.insert(Files.end(), found.begin(), found.end());
    }

    std::vector<TUnitFile> Take() { return std::move(Files); }

private:
    // A folder reached twice (through a link, or a location inside another) is read once.
    void AddFolder(const QString& folder, std::vector<TUnitFile>& found) {
        // Canonical paths make a link and its target equal, which also ends the recursion when a
        // link points back up. WithinVolume comes first and refuses a folder that does not exist.
        if (!WithinVolume(Volume, folder) || !Seen.insert(QFileInfo(folder).canonicalFilePath()).second) return;
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                // Folders are tested before the suffix, so one named "old.gpx" is searched and not
                // listed.
                AddFolder(entry.filePath(), found);
            } else if (entry.suffix().compare(u"gpx", Qt::CaseInsensitive) == 0 && entry.isFile() &&
                       WithinVolume(Volume, entry.filePath()) && Seen.insert(entry.canonicalFilePath()).second) {
                found.push_back(
                    {entry.filePath().toStdString(), Root.relativeFilePath(entry.filePath()).toStdString()});
            }
        }
    }

    QString Volume;
    QDir Root;
    std::set<QString> Seen;
    std::vector<TUnitFile> Files;
};

}  // namespace

std::vector<TUnitFile> UnitGpxFiles(const std::string& volume, const TUnitDescription& unit) {
    TCollector collector(QString::fromStdString(volume));
    for (const TGpxLocation& location : unit.GpxLocations) collector.AddLocation(location.Path);
    return collector.Take();
}
