#pragma once

#include <QString>

class QCoreApplication;

// The program speaks German: Qt's own dialogs and messages (file dialogs, questions, the serial
// port's reasons) from Qt's German catalogues, and the texts that the shared layers give in
// English (failures of files and ports, faults of GPX files) from GermanText.
void InstallGermanTranslation(QCoreApplication& application);

// The German of one of those English texts; empty for a text it does not know.
QString GermanText(const char* english);
