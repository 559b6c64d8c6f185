#pragma once

#include <QString>
#include <QStringView>
#include <string>

// Text from the receiver and the engine is Windows-1252; 0x80-0x9F are not Latin-1 controls
// there. The five bytes without a character keep their own code point, so they come back.
QString FromWindows1252(const std::string& bytes);
// A character the code page lacks becomes '?'.
std::string ToWindows1252(QStringView text);

// Messages of the program's own code are UTF-8 (file names); others are Windows-1252.
QString MessageText(const std::string& bytes);
