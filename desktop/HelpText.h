#pragma once

#include <QString>

// The help text of the main window, in the program's language.
QString MainWindowHelpText();
