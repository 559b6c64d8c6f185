#include "desktop/DesktopOperation.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "desktop/ErrorBox.h"
#include "desktop/RouteNumberDialog.h"
#include "host/Windows1252.h"

namespace {

QString BoxText(const std::string& bytes) {
    return FromWindows1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Modal for the whole program, as a question must be, but shown without a loop of its own: the
// engine goes on while the user thinks, and the dialog is gone once answered.
void ShowQuestion(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

// The part in the words of the window: "Wegpunkte", "Route ROUTE 000", "Baudrate 115200".
QString PartLabel(const TTransferPart& part) {
    if (!part.Kind) return QCoreApplication::translate("DesktopOperation", "Baud rate %1").arg(part.Baud);
    switch (*part.Kind) {
        case TRecordKind::Waypoint: return QCoreApplication::translate("DesktopOperation", "Waypoints");
        case TRecordKind::Route:
            return part.Upload
                       ? QCoreApplication::translate("DesktopOperation", "Route %1").arg(FromWindows1252(part.Name))
                       : QCoreApplication::translate("DesktopOperation", "Routes");
        case TRecordKind::Track: return QCoreApplication::translate("DesktopOperation", "Tracks");
    }
    return {};
}

}  // namespace

// An upload knows what it sends; a download learns it from the receiver's first packet.
void TDesktopOperation::TransferStarting(const TTransferPart& part) {
    Status.SetPart(PartLabel(part), part.Upload ? part.Count : 0);
}

void TDesktopOperation::SetText(const std::string& text) {
    Status.SetMessage(BoxText(text.substr(0, text.find('\0'))));
}

void TDesktopOperation::WaypointReceived(const TGarminWaypoint& waypoint) {
    if (OnListRow) OnListRow(FromWindows1252(waypoint.Name), FromWindows1252(waypoint.Comment));
}

void TDesktopOperation::RouteReceived(const TGarminRoute& route) {
    if (OnListRow) OnListRow(FromWindows1252(route.Name), QString::number(route.Points.size()));
}

void TDesktopOperation::TrackReceived(const TGarminTrack& track) {
    if (OnListRow)
        OnListRow(QCoreApplication::translate("DesktopOperation", "TRACK"), QString::number(track.Points.size()));
}

// Shown once the packet that failed has been handled, so that no loop of the box's own runs
// inside the engine.
void TDesktopOperation::ReportError(const std::string& message) {
    QTimer::singleShot(0, &Status, [this, text = BoxText(message)] { ShowErrorBox(&Status, text); });
}

void TDesktopOperation::AskRouteNumber(const TRouteNumberAnswer& answer) {
    auto* dialog = new TRouteNumberDialog(&Status);
    dialog->RouteNumber = 0;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        answer(result == QDialog::Accepted ? std::optional<std::int32_t>(dialog->RouteNumber) : std::nullopt);
    });
    ShowQuestion(dialog);
}

void TDesktopOperation::AskKeepTrying(const TKeepTryingAnswer& answer) {
    if (KeepTryingAsked) return answer(true);
    KeepTryingAsked = true;
    auto* box =
        new QMessageBox(QMessageBox::Warning, ApplicationTitle,
                        QCoreApplication::translate("DesktopOperation",
                                                    "Garmin initialisation timeout\nPlease set your GPS to the GARMIN "
                                                    "protocol and click OK"),
                        QMessageBox::Ok | QMessageBox::Cancel, &Status);
    box->button(QMessageBox::Cancel)->setText(QCoreApplication::translate("DesktopOperation", "&Cancel"));
    QObject::connect(box, &QDialog::finished, box, [this, box, answer](int) {
        const bool keepTrying = box->clickedButton() == box->button(QMessageBox::Ok);
        answer(keepTrying);
        if (!keepTrying) Status.reject();
    });
    ShowQuestion(box);
}
