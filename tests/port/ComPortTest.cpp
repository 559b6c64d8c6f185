/*
 * Runs TComPort against a pseudo-terminal in place of a serial line. TPtyPeer holds the master end
 * and the port opens the slave by its device name, so bytes written on one side come out on the
 * other without hardware. Incoming bytes show up as DataReceived signals, which need a running
 * event loop; hence the spies, waits and timed compares. Refused opens and writes are expected as
 * TQuillonError, whose text is compared for the failed opens.
 */
#include <termios.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "base/QuillonError.h"
#include "port/ComPort.h"
#include "tests/port/PtyPeer.h"

namespace {

// The length is given because of the zero byte: taken as a C string, the array would end after
// four bytes.
const QByteArray Binary("\x10\x06\x02\xfe\x00\xfa\x10\x03\r\n", 10);

// A device that the user may not open: a file without any permission.
QString Unreadable() {
    // Static, so that the table row and the test body get the same path from each call and the
    // folder lasts until the program exits.
    static const QTemporaryDir dir;
    return dir.filePath(QStringLiteral("ttyLOCKED"));
}

}  // namespace

class ComPortTest : public QObject {
    Q_OBJECT

private slots:
    void openFailuresSayWhy_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("message");  // "*" stands for Qt's own reason
        QTest::newRow("missing") << "/nonexistent/quillon-tty"
                                 << "Cannot open /nonexistent/quillon-tty: not present";
        QTest::newRow("not a terminal") << "/dev/null"
                                        << "Cannot open /dev/null: *";
        QTest::newRow("none chosen") << ""
                                     << "No serial port chosen";
        QTest::newRow("no permission") << Unreadable()
                                       << "Cannot open " + Unreadable() +
                                              ": no permission; join the group dialout (sudo usermod "
                                              "-aG dialout $USER) and log in again";
    }

    void openFailuresSayWhy() {
        QFETCH(QString, device);
        QFETCH(QString, message);
        // Only this row needs a real file, created first and then stripped of its permissions.
        // Root passes permission checks, so the open would not fail as expected and the row is
        // skipped.
        if (device == Unreadable()) {
            if (geteuid() == 0) QSKIP("root may open anything");
            QFile file(device);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setPermissions({}));
        }
        TComPort port;
        port.SetDeviceName(device);
        try {
            port.SetOpen(true);
            QFAIL("no exception");
        } catch (const TQuillonError& error) {
            const QString what = QString::fromUtf8(error.what());
            // A trailing star matches by prefix, and the size check demands at least two
            // characters of reason after it.
            if (message.endsWith('*'))
                QVERIFY2(what.startsWith(message.chopped(1)) && what.size() > message.size(), error.what());
            else
                QCOMPARE(what, message);
        }
        QVERIFY(!port.Open());
    }

    void bytesBothWaysAt9600With8N1() {
        TPtyPeer peer;
        QVERIFY(!peer.Slave().isEmpty());
        TComPort port;
        port.SetDeviceName(peer.Slave());
        port.SetBaud(9600);
        port.SetOpen(true);
        QVERIFY(port.Open());

        // On Linux both ends of a pseudo-terminal share one set of line settings, so the master
        // shows what the port set on the slave.
        termios line{};
        QCOMPARE(tcgetattr(peer.Master(), &line), 0);
        QCOMPARE(cfgetospeed(&line), speed_t(B9600));
        QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        // With ICRNL left on, the carriage return in Binary would arrive as a line feed.
        QCOMPARE(line.c_iflag & (IXON | IXOFF | ICRNL), tcflag_t(0));

        QSignalSpy avail(&port, &TComPort::DataReceived);
        QVERIFY(peer.Write(Binary));
        std::string bytes;
        // The ten bytes may come split over several signals, so blocks are joined until the count
        // is reached, for at most 100 waits of 50 ms. Signals already in the spy are taken first,
        // since wait() returns true only for a new one.
        for (int tries = 0; bytes.size() < std::size_t(Binary.size()) && tries < 100; ++tries) {
            if (avail.isEmpty() && !avail.wait(50)) continue;
            const std::string block = avail.takeFirst().at(0).value<std::string>();
            QVERIFY(!block.empty());
            bytes += block;
        }
        QCOMPARE(QByteArray::fromStdString(bytes), Binary);

        port.PutBlock(Binary.toStdString());
        QCOMPARE(peer.Read(Binary.size()), Binary);
    }

    void busyPortThrows() {
        TPtyPeer peer;
        TComPort first;
        first.SetDeviceName(peer.Slave());
        first.SetOpen(true);
        TComPort second;
        second.SetDeviceName(peer.Slave());
        try {
            second.SetOpen(true);
            QFAIL("no exception");
        } catch (const TQuillonError& error) {
            QCOMPARE(QString(error.what()), "Cannot open " + peer.Slave() + ": in use by another program");
        }
        QVERIFY(!second.Open());
        QVERIFY(first.Open());
    }

    // A handler of the received bytes that runs a loop of its own (a dialog).
    void bytesArrivingDuringAModalHandlerAreAnnouncedAfterIt() {
        TPtyPeer peer;
        TComPort port;
        port.SetDeviceName(peer.Slave());
        port.SetOpen(true);
        QByteArray received;
        bool nested = false;
        connect(&port, &TComPort::DataReceived, this, [&](const std::string& bytes) {
            received += QByteArray::fromStdString(bytes);
            // The second call only appends. Without this guard it would write "late" again and
            // start a further loop, and so on for every arrival.
            if (nested) return;
            nested = true;
            QVERIFY(peer.Write("late"));
            QEventLoop modal;
            QTimer::singleShot(200, &modal, &QEventLoop::quit);
            modal.exec();
        });
        QVERIFY(peer.Write("first"));
        QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("firstlate"), 2000);
    }

    void reopensOnAnotherDevice() {
        TPtyPeer first;
        TPtyPeer second;
        TComPort port;
        port.SetDeviceName(first.Slave());
        port.SetOpen(true);
        // The name changes while the port is open, with no SetOpen in between; the byte must then
        // come out at the second peer.
        port.SetDeviceName(second.Slave());
        QVERIFY(port.Open());
        port.PutBlock("x");
        QCOMPARE(second.Read(1), QByteArray("x"));
        port.SetOpen(false);
        QVERIFY(!port.Open());
    }

    void vanishedPortClosesAndIsReported() {
        TPtyPeer peer;
        TComPort port;
        port.SetDeviceName(peer.Slave());
        port.SetOpen(true);
        QSignalSpy lost(&port, &TComPort::PortLost);
        // Closing the master hangs up the slave, as if the device had gone.
        peer.Close();
        QVERIFY(lost.wait(2000));
        QVERIFY(!port.Open());
        QVERIFY(lost.first().at(0).toString().contains(peer.Slave()));
        QVERIFY_THROWS_EXCEPTION(TQuillonError, port.PutBlock("x"));
    }

    // Qt writes only while its event loop runs: the last acknowledgement of a program that ends
    // right after its transfer is lost unless flushed.
    void bytesWrittenRightBeforeClosingArrive() {
        TPtyPeer peer;
        TComPort port;
        port.SetDeviceName(peer.Slave());
        port.SetOpen(true);
        port.PutBlock(Binary.toStdString());
        port.Flush();
        port.SetOpen(false);
        QCOMPARE(peer.Read(Binary.size()), Binary);
        // Flushing a closed port must not throw, unlike PutBlock.
        port.Flush();
    }

    void writingToAClosedPortThrows() {
        TComPort port;
        port.SetDeviceName("/dev/ttyS7");
        QVERIFY_THROWS_EXCEPTION(TQuillonError, port.PutBlock("x"));
    }
};

QTEST_GUILESS_MAIN(ComPortTest)
#include "ComPortTest.moc"
