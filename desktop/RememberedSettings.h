#pragma once

#include <QString>

// QSettings("Meridane", "Quillon"): on Windows HKCU\Software\Meridane\Quillon.

// COM/PORT: the index of the chosen port; missing or not a number gives 0.
int ReadRememberedPort();
void StoreRememberedPort(int index);

// Web/Site: the address the web-site button opens; a built-in default when missing.
QString WebSiteAddress();
