#include <QCheckBox>
#include <QFile>
#include <QFileDialog>

#include "desktop/DownloadNotice.h"
#include "desktop/ErrorBox.h"
#include "desktop/MainWindow.h"
#include "desktop/MissingCoordinates.h"
#include "desktop/RenamedNotice.h"
#include "gpx/TransferFiles.h"
#include "transfer/PlanFitting.h"

void TMainWindow::Upload() {
    const QString fileName = AskFileName(*OpenDialog);
    if (fileName.isEmpty()) return;
    if (UploadFile(fileName)) close();
}

// The whole file is read and planned before the first transfer: a bad point symbol sends nothing,
// and missing coordinates are sent only when the user wants them sent. An overlay file or GPX,
// whatever its name; GPX tracks stay behind. One box says what was sent and lists the names the
// receiver got in another form before the window closes. False when nothing was sent.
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
    QString notice = plan.Tracks.empty() ? QStringLiteral("An das GPS gesendet: %1 und %2.")
                                               .arg(Counted(result.Moved.Waypoints, "Wegpunkt", "Wegpunkte"),
                                                    Counted(result.Moved.Routes, "Route", "Routen"))
                                         : QStringLiteral("An das GPS gesendet: %1.").arg(MovedText(result.Moved));
    if (!result.Renamed.empty()) notice += QStringLiteral("\n\n") + RenamedNotice(result.Renamed);
    ShowInformationBox(this, notice);
    return true;
}
