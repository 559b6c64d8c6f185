#include <QCheckBox>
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
#include "transfer/PlanFitting.h"

void TMainWindow::Upload() {
    const QString fileName = AskFileName(*OpenDialog);
    if (fileName.isEmpty()) return;
    if (UploadFile(fileName)) close();
}

// The whole file is read and planned before the first transfer: a bad point symbol sends nothing,
// and missing coordinates are sent only when the user wants them sent. An overlay file or GPX,
// whatever its name. One box says what was sent (and, on a unit that is a drive, the file it now
// holds) and lists the names the receiver got in another form before the window closes. False when
// nothing was sent.
bool TMainWindow::UploadFile(const QString& fileName) {
    TUploadPlan plan = PlanUploadOf(QFile::encodeName(fileName).toStdString());
    TPlanFit fit;
    fit.PolylinesAsTracks = PolylinesAsTracks->isChecked();
    FitPlan(plan, fit);
    if (!plan.Warnings.empty() && !ConfirmMissingCoordinates(this, plan.Warnings, fileName)) return false;
    StartTrace();
    Session->StartUpload(plan);
    const TSessionResult& result = WaitForRun();
    if (!result.Completed()) {
        if (!result.Renamed.empty()) ShowInformationBox(this, RenamedNotice(result.Renamed));
        ThrowIfStopped(result);
    }
    // Tracks are named only when the file had some.
    QString notice = plan.Tracks.empty() ? tr("Sent to the GPS: %1 and %2.")
                                               .arg(Counted(TRecordKind::Waypoint, result.Moved.Waypoints),
                                                    Counted(TRecordKind::Route, result.Moved.Routes))
                                         : tr("Sent to the GPS: %1.").arg(MovedText(result.Moved));
    if (!result.WrittenFile.empty())
        notice +=
            QStringLiteral("\n\n") + HostText(DriveTexts::Written).arg(QFile::decodeName(result.WrittenFile.c_str()));
    if (!result.Renamed.empty()) notice += QStringLiteral("\n\n") + RenamedNotice(result.Renamed);
    ShowInformationBox(this, notice);
    return true;
}
