#pragma once

#include <QString>

// Where the overlay file dialogs start: the folder of the file last chosen while it exists,
// else "C:\Programme\Kartex V3\Overlay" where it exists, else ~/Kartex/Overlay (the same place
// under the home folder), else the home folder.
QString OverlayStartFolder();
