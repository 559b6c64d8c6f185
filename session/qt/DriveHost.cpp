#include "session/qt/DriveHost.h"

#include <QFileInfo>

#include "drive/UnitDescription.h"

// Messages name the unit's files by their full path. Each file read is a sign of life: the command line's silence watch
// waits for the next.
TDriveHost::TDriveHost(const QString& volume, TOperation& operation, QObject* parent)
    : TReceiverHost(parent), Volume(QFileInfo(volume).absoluteFilePath().toStdString()), Drive(Volume, operation) {
    Worker.setInterval(0);
    Drive.OnWork = [this] { Worker.start(); };
    connect(&Worker, &QTimer::timeout, this, [this] {
        if (!Drive.Work()) Worker.stop();
        emit ReceiverHeard();
    });
}

void TDriveHost::Open() {
    ReadUnitDescription(Volume);
    Opened = true;
}
