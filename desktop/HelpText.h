#pragma once

#include <QString>

// The fixed German help text of the main window.
QString MainWindowHelpText();
