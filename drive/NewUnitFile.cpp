#include "drive/NewUnitFile.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include "base/FileError.h"
#include "drive/DriveTexts.h"
#include "drive/VolumePath.h"
#include "drive/platform/SyncToDevice.h"
#include "gpx/GpxWriter.h"
#include "host/HostText.h"

namespace {

// Names beyond this many taken ones are no accident.
constexpr int MaxNumberedNames = 9999;

bool IsSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A full or read-only drive says so; any other failure gives the system's reason.
std::string Reason(const QString& folder, const QString& systemReason) {
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly()) return HostText(DriveTexts::UnitReadOnly).toStdString();
    if (storage.isValid() && storage.bytesAvailable() == 0) return HostText(DriveTexts::UnitFull).toStdString();
    return systemReason.toStdString();
}

// The temporary file's name in a failure is the target's: the user never sees the other.
void WriteRecords(const QString& staged, const std::string& target,
                  const std::function<void(TDownloadWriter&)>& write) {
    try {
        TGpxWriter writer(staged.toStdString());
        write(writer);
        writer.Finish();
    } catch (const TFileError& error) {
        const QString folder = QFileInfo(staged).path();
        throw TFileError(error.Action, target, Reason(folder, QString::fromStdString(error.Reason)), error.Line);
    }
    if (!SyncFileToDevice(staged))
        throw TFileError(TFileAction::Write, target, Reason(QFileInfo(staged).path(), qt_error_string()));
}

// A name the folder does not hold in any case: on the unit's file system "tour.gpx" may be "Tour.gpx".
bool Taken(const QString& folder, const QString& name) { return ResolveBelow(folder, {name}).has_value(); }

QString NumberedName(const QString& base, int number) {
    return number == 1 ? base + QStringLiteral(".gpx") : QStringLiteral("%1_%2.gpx").arg(base).arg(number);
}

// Renaming never replaces an existing file; one that appears meanwhile sends us to the next number.
QString GiveName(QFile& staged, const QString& folder, const QString& base) {
    for (int number = 1; number <= MaxNumberedNames; ++number) {
        const QString name = NumberedName(base, number);
        if (Taken(folder, name)) continue;
        const QString target = QDir(folder).filePath(name);
        if (staged.rename(target)) return target;
        if (!QFileInfo::exists(target))
            throw TFileError(TFileAction::Create, target.toStdString(), Reason(folder, staged.errorString()));
    }
    throw TFileError(TFileAction::Create, QDir(folder).filePath(NumberedName(base, MaxNumberedNames)).toStdString(),
                     "taken, as are all names before it");
}

}  // namespace

std::string UnitFileBase(const std::string& baseName) {
    std::string base;
    for (char c : baseName) {
        if (base.size() == MaxUnitFileBase) break;
        if (IsSafe(c))
            base += c;
        else if (!base.empty() && base.back() != '_')
            base += '_';
    }
    while (!base.empty() && base.back() == '_') base.pop_back();
    return base.empty() ? "Quillon" : base;
}

std::string WriteNewGpxFile(const std::string& folder, const std::string& baseName,
                            const std::function<void(TDownloadWriter&)>& write) {
    const QString dir = QString::fromStdString(folder);
    const QString base = QString::fromStdString(UnitFileBase(baseName));
    const std::string target = QDir(dir).filePath(base + QStringLiteral(".gpx")).toStdString();
    QTemporaryFile staged(QDir(dir).filePath(QStringLiteral("quillon-XXXXXX.tmp")));
    if (!staged.open()) throw TFileError(TFileAction::Create, target, Reason(dir, staged.errorString()));
    staged.close();
    WriteRecords(staged.fileName(), target, write);
    QFile named(staged.fileName());
    const QString written = GiveName(named, dir, base);
    staged.setAutoRemove(false);
    SyncFolderToDevice(dir);
    return written.toStdString();
}
