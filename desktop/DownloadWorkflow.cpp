#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include "base/QuillonError.h"
#include "desktop/DownloadNotice.h"
#include "desktop/ErrorBox.h"
#include "desktop/MainWindow.h"
#include "gpx/TransferFiles.h"
#include "host/Windows1252.h"

// Names a file, fills it with everything the receiver holds, says what was saved, and closes the
// window. A run that stopped or received nothing leaves the window open with the reason;
// records left out are listed before the window closes.
void TMainWindow::Download() {
    const QString fileName = AskFileName(*SaveDialog);
    if (fileName.isEmpty()) return;
    const std::string name = QFile::encodeName(fileName).toStdString();
    // The name's extension decides; without one, the type chosen in the dialog.
    const TTransferFileKind chosen =
        SaveDialog->selectedNameFilter() == GpxFilter() ? TTransferFileKind::Gpx : TTransferFileKind::Overlay;
    const bool existed = QFileInfo::exists(fileName);
    StartTrace();
    Session->StartDownload(name, DownloadWriterFor(TransferFileKindByExtension(name).value_or(chosen)),
                           TRecordKinds::All());
    const TSessionResult& result = WaitForRun();
    const QString notice = DownloadNotice(result, fileName, existed);
    if (NoticeOfTrouble(result))
        ShowErrorBox(this, notice);
    else
        ShowInformationBox(this, notice);
    if (result.Completed() && result.Saved) close();
}

void TMainWindow::AddListRow(const QString& first, const QString& second) {
    new QTreeWidgetItem(ReceivedList, {first, second});
}

void ThrowIfStopped(const TSessionResult& result) {
    if (result.Completed()) return;
    if (result.Error) std::rethrow_exception(result.Error);
    throw TQuillonError(result.Message);
}
