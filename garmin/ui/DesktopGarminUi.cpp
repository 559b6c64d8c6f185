/*
 * Answers the engine's questions and messages with modal Qt boxes. CreateStatusDialog remembers
 * the transfer's dialog, which then serves as parent of the message boxes and as the target of
 * CancelTransfer.
 */
#include "garmin/ui/DesktopGarminUi.h"

#include <QMessageBox>
#include <QPushButton>

#include "garmin/ui/ErrorBox.h"
#include "garmin/ui/GarminRouteNo.h"
#include "garmin/ui/Windows1252.h"
#include "garmin/ui/XferStatAdapter.h"

namespace {

QString BoxText(const std::string& bytes) {
    return FromWindows1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

std::unique_ptr<TXferStatus> TDesktopGarminUi::CreateStatusDialog() {
    auto status = std::make_unique<TXferStatAdapter>();
    // The QPointer does not own the dialog and turns null when it is destroyed, so later calls can
    // test it.
    FStatusDialog = &status->Dialog();
    return status;
}

bool TDesktopGarminUi::AskRouteNumber(std::int32_t& routeNumber) {
    TGarRouteNoDlg dialog;
    dialog.RouteNumber = routeNumber;
    // On Cancel the caller's number stays untouched.
    if (!dialog.Execute()) return false;
    routeNumber = dialog.RouteNumber;
    return true;
}

bool TDesktopGarminUi::AskInitTimeout(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), BoxText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, FStatusDialog);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
    // Closing the box with Escape counts as Cancel and gives false.
    return box.exec() == QMessageBox::Ok;
}

void TDesktopGarminUi::ReportError(const std::string& message) { ShowErrorBox(FStatusDialog, BoxText(message)); }

void TDesktopGarminUi::CancelTransfer() {
    if (FStatusDialog && FStatusDialog->isVisible()) FStatusDialog->reject();
}
