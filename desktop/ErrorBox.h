#pragma once

#include <QString>

class QWidget;

inline const QString ApplicationTitle = QStringLiteral("Quillon");

// The application's standard error box: caption "Quillon", error icon, OK.
void ShowErrorBox(QWidget* parent, const QString& message);
