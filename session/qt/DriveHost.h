#pragma once

#include <QTimer>
#include <string>

#include "session/DriveReceiver.h"
#include "session/qt/ReceiverHost.h"

// A unit that is a drive, mounted at a folder: the receiver works a file at a time from the
// event loop. No line, so no rate and no packets to trace.
class TDriveHost : public TReceiverHost {
    Q_OBJECT

public:
    TDriveHost(const QString& volume, TOperation& operation, QObject* parent = nullptr);

    TReceiver& Receiver() override { return Drive; }
    bool IsDrive() const override { return true; }
    // Throws as ReadUnitDescription does: no unit there, or a description that cannot be used.
    void Open() override;
    void Close() override { Opened = false; }
    bool IsOpen() const override { return Opened; }
    void Flush() override {}
    void SetLineRate(std::int32_t) override {}
    void StartTrace(const std::string&) override {}
    void StopTrace() override {}

private:
    std::string Volume;
    TDriveReceiver Drive;
    QTimer Worker;
    bool Opened = false;
};
