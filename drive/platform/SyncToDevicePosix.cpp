/*
 * Opens the path read-only and calls fsync on it; a failing call makes the result false.
 */
#include <fcntl.h>
#include <unistd.h>
#include <QFile>

#include "drive/platform/SyncToDevice.h"

namespace {

bool Sync(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // Closes first, so the descriptor is released even when fsync failed.
    return ::close(fd) == 0 && synced;
}

}  // namespace

bool SyncFileToDevice(const QString& path) { return Sync(path, 0); }

bool SyncFolderToDevice(const QString& path) { return Sync(path, O_DIRECTORY); }
