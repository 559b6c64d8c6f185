#include "desktop/ErrorBox.h"

#include <QMessageBox>

#include "base/FileError.h"
#include "host/HostText.h"
#include "host/Windows1252.h"

void ShowErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message, QMessageBox::Ok, parent);
    box.exec();
}

QString ErrorText(const std::exception& error) {
    if (const auto* file = dynamic_cast<const TFileError*>(&error))
        return MessageText(file->Message(HostText(file->Text()).toStdString()));
    return MessageText(error.what());
}
