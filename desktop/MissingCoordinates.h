#pragma once

#include <QString>
#include <vector>

#include "transfer/PlanWarning.h"

class QWidget;

// What the user is asked before an upload whose file lacks coordinates: which file, which
// symbols, and that -999 would go in their place.
QString MissingCoordinatesQuestion(const std::vector<TPlanWarning>& warnings, const QString& fileName);
// Asks it; true when the user wants the upload sent all the same.
bool ConfirmMissingCoordinates(QWidget* parent, const std::vector<TPlanWarning>& warnings, const QString& fileName);
