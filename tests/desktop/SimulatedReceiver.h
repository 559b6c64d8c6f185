#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// garmin-sim on a pseudo-terminal, for tests that drive the program against a receiver.
class TSimulatedReceiver {
public:
    explicit TSimulatedReceiver(const QStringList& extraArguments = {}) {
        FLink = FDir.filePath(QStringLiteral("gps"));
        FRecord = FDir.filePath(QStringLiteral("record.json"));
        FProcess.start(QStringLiteral(GARMIN_SIM), QStringList{"--link", FLink, "--record", FRecord} + extraArguments);
        // It prints the link once the line is ready.
        FReady = FProcess.waitForStarted(5000) && FProcess.waitForReadyRead(5000);
    }
    ~TSimulatedReceiver() { Stop(); }
    TSimulatedReceiver(const TSimulatedReceiver&) = delete;
    TSimulatedReceiver& operator=(const TSimulatedReceiver&) = delete;

    bool Ready() const { return FReady; }
    QString Link() const { return FLink; }

    // Ends the receiver and returns what the host uploaded to it.
    QJsonObject Stop() {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.terminate();
            if (!FProcess.waitForFinished(5000)) FProcess.kill();
            FProcess.waitForFinished(1000);
        }
        QFile record(FRecord);
        if (!record.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(record.readAll()).object();
    }

private:
    QTemporaryDir FDir;
    QString FLink;
    QString FRecord;
    QProcess FProcess;
    bool FReady = false;
};
