#include <QFile>
#include <QFileDialog>

#include "desktop/DownloadNotice.h"
#include "desktop/ErrorBox.h"
#include "desktop/MainWindow.h"
#include "desktop/MissingCoordinates.h"
#include "desktop/RenamedNotice.h"
#include "drive/DriveTexts.h"
#include "gpx/TransferFiles.h"
#include "host/HostText.h"

void TMainWindow::Upload() {
    const QString fileName = AskFileName(*OpenDialog);
    if (fileName.isEmpty()) return;
    if (UploadFile(fileName)) close();
}

// The whole file is read and planned before the first transfer: a bad point symbol sends nothing,
// and missing coordinates are sent only when the user wants them sent. An overlay file or GPX,
// whatever its name; GPX tracks stay behind, but on a unit that is a drive. One box says what was sent and lists the
// names the receiver got in another form before the window closes. False when nothing was sent.
bool TMainWindow::UploadFile(const QString& fileName) {
    const TFileUpload upload = PlanUploadOf(QFile::encodeName(fileName).toStdString());
    if (!upload.Plan.Warnings.empty() && !ConfirmMissingCoordinates(this, upload.Plan.Warnings, fileName)) return false;
    StartTrace();
    Session->StartUpload(upload.Plan);
    const TSessionResult& result = WaitForRun();
    if (!result.Completed()) {
        if (!result.Renamed.empty()) ShowInformationBox(this, RenamedNotice(result.Renamed));
        ThrowIfStopped(result);
    }
    const QString waypoints = Counted(result.Moved.Waypoints, "Wegpunkt", "Wegpunkte");
    const QString routes = Counted(result.Moved.Routes, "Route", "Routen");
    QString notice = result.WrittenFile.empty()
                         ? QStringLiteral("An das GPS gesendet: %1 und %2.").arg(waypoints, routes)
                         : QStringLiteral("An das GPS gesendet: %1, %2 und %3.\n\n%4")
                               .arg(waypoints, routes, Counted(result.Moved.Tracks, "Track", "Tracks"),
                                    HostText(DriveTexts::Written).arg(QFile::decodeName(result.WrittenFile.c_str())));
    if (!result.Renamed.empty()) notice += QStringLiteral("\n\n") + RenamedNotice(result.Renamed);
    ShowInformationBox(this, notice);
    return true;
}
