#pragma once

#include <QString>
#include <string>

// Text from the receiver and the engine is Windows-1252; 0x80-0x9F are not Latin-1 controls there.
QString FromWindows1252(const std::string& bytes);

// Messages of the program's own code are UTF-8 (file names); others are Windows-1252.
QString MessageText(const std::string& bytes);
