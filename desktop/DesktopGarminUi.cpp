/*
 * Puts the engine's questions and errors to the user in modal dialogs, so each call returns only
 * after the user has answered. CreateStatusDialog must come first if the message boxes are to have
 * the status dialog as their parent.
 */
#include "desktop/DesktopGarminUi.h"

#include <QMessageBox>
#include <QPushButton>

#include "desktop/ErrorBox.h"
#include "desktop/GarRouteNoDlg.h"
#include "desktop/XferStatAdapter.h"
#include "host/Windows1252.h"

namespace {

const std::string InitTimeoutText =
    "Garmin Initialisierung Timeout\r\nBitte stellen Sie Ihr GPS auf GARMIN Protokoll und klicken OK";

QString BoxText(const std::string& bytes) {
    return FromWindows1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

std::unique_ptr<TXferStatus> TDesktopGarminUi::CreateStatusDialog() {
    auto status = std::make_unique<TXferStatAdapter>();
    // The caller owns the status object; the QPointer kept here turns null by itself when the
    // dialog is destroyed.
    StatusDialog = &status->Dialog();
    return status;
}

bool TDesktopGarminUi::AskRouteNumber(std::int32_t& routeNumber) {
    TGarRouteNoDlg dialog;
    dialog.RouteNumber = routeNumber;
    // Cancelling leaves the caller's number as it was.
    if (!dialog.Execute()) return false;
    routeNumber = dialog.RouteNumber;
    return true;
}

bool TDesktopGarminUi::AskInitTimeout() {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), BoxText(InitTimeoutText),
                    QMessageBox::Ok | QMessageBox::Cancel, StatusDialog);
    // Explicit captions keep Qt's translations from changing them.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
    return box.exec() == QMessageBox::Ok;
}

void TDesktopGarminUi::ReportError(const std::string& message) { ShowErrorBox(StatusDialog, BoxText(message)); }
