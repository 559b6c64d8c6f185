#pragma once

#include <QString>
#include <cstdint>

// QSettings("Meridane", "Quillon"): on Windows HKCU\Software\Meridane\Quillon.

// COM/PORT: the index of the chosen port; missing or not a number gives 0.
int ReadRememberedPort();
void StoreRememberedPort(int index);

// COM/Baud: the rate asked of the receiver for the transfers; 9600 (none asked) when missing,
// not a number, or not one of the faster rates.
std::int32_t ReadLineRate();

// Web/Site: the address the web-site button opens; a built-in default when missing.
QString WebSiteAddress();
