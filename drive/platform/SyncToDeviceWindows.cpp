/*
 * Flushes an existing file through a handle of its own; a call that fails makes the result false.
 */
#include <windows.h>

#include "drive/platform/SyncToDevice.h"

bool SyncFileToDevice(const QString& path) {
    // FlushFileBuffers needs write access, though nothing is written here.
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool synced = FlushFileBuffers(file) != 0;
    return CloseHandle(file) != 0 && synced;
}

// Windows writes a folder's names with the file's flush.
bool SyncFolderToDevice(const QString&) { return true; }
