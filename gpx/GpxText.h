#pragma once

#include <QString>
#include <QStringView>
#include <string>

// The receiver's text is Windows-1252 bytes, GPX text is Unicode.

// Bytes the code page leaves unassigned keep their own code point, as Windows does; control
// characters that XML cannot hold become U+FFFD.
QString DecodeReceiverText(const std::string& bytes);
// A character the code page lacks becomes '?', as Windows' conversion makes it.
std::string EncodeReceiverText(QStringView text);
