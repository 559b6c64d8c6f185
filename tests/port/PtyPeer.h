#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtTest>

// The far end of a pseudo-terminal: a test plays the receiver on it.
class TPtyPeer {
public:
    TPtyPeer() {
        FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (FMaster >= 0 && grantpt(FMaster) == 0 && unlockpt(FMaster) == 0)
            FSlave = QString::fromLocal8Bit(ptsname(FMaster));
    }
    ~TPtyPeer() { Close(); }
    TPtyPeer(const TPtyPeer&) = delete;
    TPtyPeer& operator=(const TPtyPeer&) = delete;

    QString Slave() const { return FSlave; }
    int Master() const { return FMaster; }

    bool Write(const QByteArray& bytes) const {
        return write(FMaster, bytes.data(), std::size_t(bytes.size())) == bytes.size();
    }

    // Waits up to about two seconds for count bytes, running the event loop meanwhile.
    QByteArray Read(int count) const {
        QByteArray data;
        for (int tries = 0; data.size() < count && tries < 200; ++tries) {
            data += ReadAvailable();
            if (data.size() < count) QTest::qWait(10);
        }
        return data;
    }

    QByteArray ReadAvailable() const {
        QByteArray data;
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(FMaster, buffer, sizeof buffer)) > 0) data.append(buffer, got);
        return data;
    }

    void Close() {
        if (FMaster >= 0) close(FMaster);
        FMaster = -1;
    }

private:
    int FMaster = -1;
    QString FSlave;
};
