/*
 * Shows the program's modal message boxes and finds the words for an exception. ErrorText tries a
 * file error first, then a translation of the whole text, and last the message as it stands.
 */
#include "desktop/ErrorBox.h"

#include <QMessageBox>

#include "base/FileError.h"
#include "host/HostText.h"
#include "host/Windows1252.h"

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& message) {
    QMessageBox box(icon, ApplicationTitle, message, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) { ShowBox(parent, QMessageBox::Critical, message); }

void ShowInformationBox(QWidget* parent, const QString& message) { ShowBox(parent, QMessageBox::Information, message); }

QString ErrorText(const std::exception& error) {
    // The template is translated before the details are filled in, since the finished message
    // would match no entry in the translation table.
    if (const auto* file = dynamic_cast<const TFileError*>(&error))
        return MessageText(file->Message(HostText(file->Text()).toStdString()));
    // A text of the plain C++ layers that the host's language knows (the USB link's, say).
    const QString translated = HostText(error.what());
    if (translated != QString::fromUtf8(error.what())) return translated;
    return MessageText(error.what());
}
