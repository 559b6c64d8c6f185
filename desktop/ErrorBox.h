#pragma once

#include <QString>
#include <exception>

class QWidget;

inline const QString ApplicationTitle = QStringLiteral("Quillon");

// The application's standard error box: caption "Quillon", error icon, OK.
void ShowErrorBox(QWidget* parent, const QString& message);
// The same for news without a fault: the information icon; Enter closes it too.
void ShowInformationBox(QWidget* parent, const QString& message);

// What the box says of a failure: a file's failure in the program's language, any other
// failure's own message.
QString ErrorText(const std::exception& error);
