#pragma once

#include <QString>

// Waits until what was written to the file, or the names in the folder, are on the device and
// not only in the system's cache; false when the system says it could not.
bool SyncFileToDevice(const QString& path);
bool SyncFolderToDevice(const QString& path);
