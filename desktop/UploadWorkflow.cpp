#include <QFile>
#include <QFileDialog>

#include "desktop/MainWindow.h"
#include "overlay/UploadPlan.h"

void TMainWindow::Upload() {
    const QString fileName = AskFileName(*OpenDialog);
    if (fileName.isEmpty()) return;
    UploadFile(fileName);
    close();
}

// The whole file is read and planned before the first transfer: a bad point symbol sends nothing.
void TMainWindow::UploadFile(const QString& fileName) {
    const TUploadPlan plan = PlanUploadFile(QFile::encodeName(fileName).toStdString());
    ThrowIfStopped(Session.Upload(plan));
}
