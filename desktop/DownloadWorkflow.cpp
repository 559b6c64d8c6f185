#include <QFile>
#include <QFileDialog>
#include <QTreeWidget>

#include "base/QuillonError.h"
#include "desktop/MainWindow.h"
#include "gpx/TransferFiles.h"
#include "host/Windows1252.h"

// Names a file, fills it with everything the receiver holds, and closes the window. A run that
// stopped leaves the window open with its reason.
void TMainWindow::Download() {
    const QString fileName = AskFileName(*SaveDialog);
    if (fileName.isEmpty()) return;
    const std::string name = QFile::encodeName(fileName).toStdString();
    // The name's extension decides; without one, the type chosen in the dialog.
    const TTransferFileKind chosen =
        SaveDialog->selectedNameFilter() == GpxFilter ? TTransferFileKind::Gpx : TTransferFileKind::Overlay;
    ThrowIfStopped(Session.Download(name, DownloadWriterFor(TransferFileKindByExtension(name).value_or(chosen))));
    close();
}

void TMainWindow::WaypointReceived(const TGarminWaypoint& waypoint) {
    AddListRow(FromWindows1252(waypoint.Name), FromWindows1252(waypoint.Comment));
}

void TMainWindow::RouteReceived(const TGarminRoute& route) {
    AddListRow(FromWindows1252(route.Name), QString::number(route.Count));
}

void TMainWindow::TrackReceived(const TGarminTrack& track) {
    AddListRow(QStringLiteral("TRACK"), QString::number(track.Count));
}

void TMainWindow::AddListRow(const QString& first, const QString& second) {
    new QTreeWidgetItem(ReceivedList, {first, second});
}

void ThrowIfStopped(const TSessionResult& result) {
    if (result.Completed()) return;
    if (result.Error) std::rethrow_exception(result.Error);
    throw TQuillonError(result.Message);
}
