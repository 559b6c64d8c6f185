#include <QFile>
#include <QFileDialog>
#include <QTreeWidget>

#include "app/QuillonMain.h"
#include "garmin/ui/Windows1252.h"

// Names a file, fills it with everything the receiver holds, and closes the window. A failure
// releases the file with what was written so far and leaves the window open.
void TForm1::DownloadButtonClick() {
    const QString fileName = AskFileName(*SaveDialog);
    if (fileName.isEmpty()) return;
    FAbortMessage.clear();
    FOverlayStream = std::make_unique<TOverlayWriter>();
    try {
        FOverlayStream->Open(QFile::encodeName(fileName).toStdString());
        RunDownloads();
        FOverlayStream->WriteClosing();
        FOverlayStream->Close();
    } catch (...) {
        FOverlayStream.reset();
        throw;
    }
    FOverlayStream.reset();
    close();
}

// How one transfer ended does not stop the next; only a lost port or a failed file does.
void TForm1::RunDownloads() {
    FGarmin->DownloadWaypoints();
    ThrowIfAborted();
    FGarmin->DownloadRoutes();
    ThrowIfAborted();
    FGarmin->DownloadTracks();
    ThrowIfAborted();
}

void TForm1::GarminRxWaypoint(const TGarminWaypoint& waypoint) {
    AddListRow(FromWindows1252(waypoint.Name), FromWindows1252(waypoint.Comment));
    WriteToOverlay([&](TOverlayWriter& writer) { writer.WriteWaypoint(waypoint); });
}

void TForm1::GarminRxRoute(const TGarminRoute& route) {
    AddListRow(FromWindows1252(route.Name), QString::number(route.Count));
    WriteToOverlay([&](TOverlayWriter& writer) { writer.WriteRoute(route); });
}

void TForm1::GarminRxTrack(const TGarminTrack& track) {
    AddListRow(QStringLiteral("TRACK"), QString::number(track.Count));
    WriteToOverlay([&](TOverlayWriter& writer) { writer.WriteTrack(track); });
}

// A failed write (a full disk, a vanished folder) ends the whole download, not just one item.
void TForm1::WriteToOverlay(const std::function<void(TOverlayWriter&)>& write) {
    if (!FOverlayStream || !FOverlayStream->IsOpen()) return;
    try {
        write(*FOverlayStream);
    } catch (const std::exception& error) {
        AbortTransfer(MessageText(error.what()));
    }
}

void TForm1::AddListRow(const QString& first, const QString& second) {
    new QTreeWidgetItem(WPListView, {first, second});
}
