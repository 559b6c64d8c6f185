#pragma once

#include <QCoreApplication>

// A text of the shared layers in the host's language: English as written, unless the host has
// installed a translator for it (the desktop program does, from its .ts files).
inline QString HostText(const char* english) { return QCoreApplication::translate("Quillon", english); }
