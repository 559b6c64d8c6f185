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
        LinkFile = Dir.filePath(QStringLiteral("gps"));
        Record = Dir.filePath(QStringLiteral("record.json"));
        Process.start(QStringLiteral(GARMIN_SIM), QStringList{"--link", LinkFile, "--record", Record} + extraArguments);
        // It prints the link once the line is ready.
        Started = Process.waitForStarted(5000) && Process.waitForReadyRead(5000);
    }
    ~TSimulatedReceiver() { Stop(); }
    TSimulatedReceiver(const TSimulatedReceiver&) = delete;
    TSimulatedReceiver& operator=(const TSimulatedReceiver&) = delete;

    bool Ready() const { return Started; }
    QString Link() const { return LinkFile; }

    // Ends the receiver and returns what the host uploaded to it.
    QJsonObject Stop() {
        if (Process.state() != QProcess::NotRunning) {
            Process.terminate();
            if (!Process.waitForFinished(5000)) Process.kill();
            Process.waitForFinished(1000);
        }
        QFile record(Record);
        if (!record.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(record.readAll()).object();
    }

private:
    QTemporaryDir Dir;
    QString LinkFile;
    QString Record;
    QProcess Process;
    bool Started = false;
};
