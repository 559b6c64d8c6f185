/*
 * Checks how a COM number or a port argument becomes a device path, with a stored setting taking
 * precedence over the default. Qt Test calls initTestCase() once, then init() before each test
 * function and each data row, so a path stored by one case does not reach the next.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "base/QuillonError.h"
#include "port/PortNames.h"

class PortNamesTest : public QObject {
    Q_OBJECT

    QTemporaryDir Config;

private slots:
    void initTestCase() {
        QVERIFY(Config.isValid());
        // On Linux QSettings keeps its files below this folder. It must be set before init() first
        // clears the settings, or the user's own would be wiped.
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
    }

    void init() { QSettings("Meridane", "Quillon").clear(); }

    void defaultMappingAndStoredPath() {
#ifndef Q_OS_WIN
        // The default counts from zero: COM1 is ttyS0, so COM8 is ttyS7.
        QCOMPARE(ComDeviceName(1), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(ComDeviceName(8), QStringLiteral("/dev/ttyS7"));
#endif
        QSettings("Meridane", "Quillon").setValue("Ports/COM3", "/dev/ttyUSB0");
        QCOMPARE(ComDeviceName(3), QStringLiteral("/dev/ttyUSB0"));
#ifndef Q_OS_WIN
        QCOMPARE(ComDeviceName(4), QStringLiteral("/dev/ttyS3"));
#endif
    }

    void portArgument_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("device");
        QTest::newRow("COMn") << "COM2"
                              << "/dev/ttyS1";
        QTest::newRow("lower case") << "com8"
                                    << "/dev/ttyS7";
        QTest::newRow("stored path") << "COM5"
                                     << "/tmp/gps-link";
        QTest::newRow("device path") << "/dev/pts/7"
                                     << "/dev/pts/7";
        QTest::newRow("relative path") << "./gps"
                                       << "./gps";
        QTest::newRow("COM0") << "COM0"
                              << "";
        QTest::newRow("COM9") << "COM9"
                              << "";
        QTest::newRow("COM1 with tail") << "COM1x"
                                        << "";
        QTest::newRow("bare word") << "gps"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void portArgument() {
        QFETCH(QString, argument);
        QFETCH(QString, device);
        QSettings("Meridane", "Quillon").setValue("Ports/COM5", "/tmp/gps-link");
        // An empty device in the table marks an argument that must be refused, such as COM9 or a
        // bare word without a slash.
        if (device.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(TQuillonError, PortDeviceFromArgument(argument));
            return;
        }
#ifdef Q_OS_WIN
        QSKIP("device defaults differ on Windows");
#endif
        QCOMPARE(PortDeviceFromArgument(argument), device);
    }
};

QTEST_GUILESS_MAIN(PortNamesTest)
#include "PortNamesTest.moc"
