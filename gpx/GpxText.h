#pragma once

#include <QString>
#include <string>

// The receiver's text is Windows-1252 bytes, GPX text is Unicode (see host/Windows1252.h); this
// is the way into GPX, where control characters that XML cannot hold become U+FFFD.
QString DecodeReceiverText(const std::string& bytes);
