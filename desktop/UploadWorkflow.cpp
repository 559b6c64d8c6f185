#include <QFile>
#include <QFileDialog>

#include "desktop/MainWindow.h"
#include "gpx/TransferFiles.h"

void TMainWindow::Upload() {
    const QString fileName = AskFileName(*OpenDialog);
    if (fileName.isEmpty()) return;
    UploadFile(fileName);
    close();
}

// The whole file is read and planned before the first transfer: a bad point symbol sends nothing.
// An overlay file or GPX, whatever its name; GPX tracks stay behind.
void TMainWindow::UploadFile(const QString& fileName) {
    const TGpxUpload upload = PlanUploadOf(QFile::encodeName(fileName).toStdString());
    ThrowIfStopped(Session.Upload(upload.Plan));
}
