#include <QFile>
#include <QFileDialog>

#include "app/QuillonMain.h"
#include "overlay/UploadPlan.h"

void TForm1::UploadButtonClick() {
    const QString fileName = AskFileName(*OpenDialog);
    if (fileName.isEmpty()) return;
    UploadOverlay(fileName);
    close();
}

// The whole file is read and planned before the first transfer: a bad point symbol sends nothing.
void TForm1::UploadOverlay(const QString& fileName) {
    FAbortMessage.clear();
    const TUploadPlan plan = PlanUploadFile(QFile::encodeName(fileName).toStdString());
    if (!plan.Waypoints.empty()) {
        FGarmin->UploadWaypoints(plan.Waypoints);
        ThrowIfAborted();
    }
    for (const TPlannedRoute& route : plan.Routes) {
        FGarmin->UploadRoute(route.Name, RouteOf(route));
        ThrowIfAborted();
    }
}
