#include "desktop/ErrorBox.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message, QMessageBox::Ok, parent);
    box.exec();
}
