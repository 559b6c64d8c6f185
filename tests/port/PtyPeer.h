/*
 * Opens a pseudo-terminal and gives tests its master end as raw bytes, while the code under test
 * opens the slave by name.
 */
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
        // Non-blocking, so that ReadAvailable() ends when nothing is waiting; O_NOCTTY keeps the
        // terminal from becoming the controlling one of the test process.
        MasterFd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        // If a step fails, SlaveName stays empty, which a test can check.
        if (MasterFd >= 0 && grantpt(MasterFd) == 0 && unlockpt(MasterFd) == 0)
            SlaveName = QString::fromLocal8Bit(ptsname(MasterFd));
    }
    ~TPtyPeer() { Close(); }
    TPtyPeer(const TPtyPeer&) = delete;
    TPtyPeer& operator=(const TPtyPeer&) = delete;

    QString Slave() const { return SlaveName; }
    int Master() const { return MasterFd; }

    // True only if the terminal took all bytes in one call; a short write is not continued.
    bool Write(const QByteArray& bytes) const {
        return write(MasterFd, bytes.data(), std::size_t(bytes.size())) == bytes.size();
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
        while ((got = read(MasterFd, buffer, sizeof buffer)) > 0) data.append(buffer, got);
        return data;
    }

    void Close() {
        if (MasterFd >= 0) close(MasterFd);
        // Lets the destructor call Close() again after a test has hung up itself.
        MasterFd = -1;
    }

private:
    int MasterFd = -1;
    QString SlaveName;
};
