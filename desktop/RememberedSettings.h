#pragma once

#include <QString>
#include <cstdint>

// QSettings("Meridane", "Quillon"): on Windows HKCU\Software\Meridane\Quillon.

// COM/PORT: the index of "None" (0) or COMn (n) in the port list, -1 for no choice, or the
// location of a device that was chosen by name. A value that is neither reads as 0.
struct TRememberedPort {
    int Index = 0;
    QString Device;  // when not empty, the choice is this device and Index does not count

    bool operator==(const TRememberedPort&) const = default;
};
TRememberedPort ReadRememberedPort();
void StoreRememberedPort(const TRememberedPort& port);

// COM/Baud: the rate asked of the receiver for the transfers; 9600 (none asked) when missing,
// not a number, or not one of the faster rates.
std::int32_t ReadLineRate();

// Web/Site: the address the web-site button opens; a built-in default when missing.
QString WebSiteAddress();

// Debug/Trace: a file that receives a packet trace of every transfer, for a bug report; empty
// (no trace) when missing.
QString TraceFileName();

// Upload/Polylines: "tracks" when an overlay's polylines go to the receiver as tracks; routes
// otherwise.
bool ReadPolylinesAsTracks();
void StorePolylinesAsTracks(bool tracks);

// Transfer/Verify: "yes" when every transfer reads the receiver again to check what crossed the
// line; no otherwise.
bool ReadVerify();
void StoreVerify(bool verify);

// Files/Folder: the folder of the file last chosen in a file dialog; empty when missing.
QString ReadLastFolder();
void StoreLastFolder(const QString& folder);
