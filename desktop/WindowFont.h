#pragma once

#include <QFont>

// "MS Sans Serif" 8 pt (height -11 px) where it exists, else the closest sans serif, narrowed
// to the text widths the fixed control positions were laid out for.
QFont WindowFont();
