/*
 * Opens a spin box to the whole int range and replaces text that does not parse as an int with 0.
 */
#include "desktop/RouteSpinEdit.h"

#include <limits>

TRouteSpinEdit::TRouteSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setSingleStep(1);
    setValue(0);
}

void TRouteSpinEdit::fixup(QString& input) const {
    bool isNumber = false;
    input.trimmed().toInt(&isNumber);
    if (!isNumber) input = QStringLiteral("0");
}
