// A unit that is a drive, chosen in the port list and used with the same two buttons.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "desktop/GlyphButton.h"
#include "desktop/MainWindow.h"
#include "desktop/PortList.h"
#include "tests/desktop/WidgetTestSupport.h"

namespace {

// Collects the texts of the message boxes in the order they came, so comparing the whole list also
// shows that no further box appeared.
struct TSeen {
    QStringList Boxes;
};

// Status dialogs run by themselves; message boxes are recorded and closed by Enter.
TModalAnswer::TAnswer WatchTransfers(TSeen& seen) {
    // A status dialog fails the cast and is left alone, so it ends when its transfer does. `seen`
    // is held by reference and must outlive the TModalAnswer.
    return [&seen](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.Boxes << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    };
}

}  // namespace

// The tests share one copy of the unit and one stored port, and QTest runs them in the order they
// are declared. A test that changes the stored port has to put it back for those after it.
class DriveTransferTest : public QObject {
    Q_OBJECT

    QTemporaryDir Work;
    // Built from Work, so Work must stay declared above it: members are initialised in the order
    // of their declaration.
    QString Unit = Work.filePath(QStringLiteral("unit"));

    // The unit as the port list offers a mounted one.
    TPortList::TDeviceLister UnitLister() {
        // The first value is the name shown in the list, the second the path that is remembered
        // and opened. The lambda holds `this`, so a form made with it must not outlive the test
        // object.
        return [this] {
            return std::vector<TSerialDevice>{{QStringLiteral("Handheld 30 (%1)").arg(Unit), Unit,
                                               QStringLiteral("Handheld 30"), QStringLiteral("Garmin"), QString()}};
        };
    }

private slots:
    void initTestCase() {
        // The tests work on a copy in the temporary folder, because the upload writes into the
        // unit.
        std::filesystem::copy(DRIVE_UNITS "/handheld", Unit.toStdString(), std::filesystem::copy_options::recursive);
        QSettings settings = QuillonSettings();
        settings.clear();
        // The port is remembered by its path, not by an index, since a drive has no COM number.
        settings.setValue(QStringLiteral("COM/PORT"), Unit);
    }

    void downloadsTheUnitRememberedByItsPath() {
        TMainWindow form(UnitLister());
        form.show();
        QCOMPARE(form.PortList->currentText(), QStringLiteral("Handheld 30 (%1)").arg(Unit));
        QVERIFY(form.DownloadButton->isEnabled());
        const QString target = Work.filePath(QStringLiteral("unit.gpx"));
        form.FileNameProvider = [&](QFileDialog&) { return target; };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        // The click does not return until the transfer is over and its boxes are closed, so the
        // boxes can be compared on the next line without waiting.
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QCOMPARE(seen.Boxes,
                 QStringList(QStringLiteral("In %1 gespeichert: 2 Wegpunkte, 1 Route und 2 Tracks.").arg(target)));
        QCOMPARE(QuillonSettings().value(QStringLiteral("COM/PORT")).toString(), Unit);
    }

    void uploadsOneNewFileAndSaysWhere() {
        const QString planned = Work.filePath(QStringLiteral("Harz.gpx"));
        QFile file(planned);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One waypoint, one track and no route: the message must use the singular for the first
        // two and the plural for 0, "0 Routen".
        file.write(
            "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"51.8\" lon=\"10.62\"><name>Gipfel</name>"
            "</wpt><trk><trkseg><trkpt lat=\"51.7\" lon=\"10.5\"/></trkseg></trk></gpx>");
        file.close();
        TMainWindow form(UnitLister());
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return planned; };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);
        // The new file keeps the name of the planned one and goes to the Garmin/GPX folder of the
        // unit.
        const QString written = QDir(Unit).filePath(QStringLiteral("Garmin/GPX/Harz.gpx"));
        QCOMPARE(seen.Boxes, QStringList(QStringLiteral("An das GPS gesendet: 1 Wegpunkt, 0 Routen und 1 Track.\n\n"
                                                        "%1 ist geschrieben; das Gerät zeigt die Datei, sobald es "
                                                        "abgezogen ist")
                                             .arg(written)));
        QVERIFY(QFile::exists(written));
    }

    // A unit that is gone when its port is chosen says so in German, and nothing can be sent.
    void aUnitThatIsGoneIsSaidSo() {
        QTemporaryDir empty;
        // A folder that exists but lacks Garmin/GarminDevice.xml plays the unit that is gone.
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), empty.path());
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 1, nullptr, 10000);
        TMainWindow form(UnitLister());
        form.show();
        // The box may come after show() has returned, so the test keeps the event loop going until
        // it is there.
        QTRY_COMPARE(seen.Boxes.size(), 1);
        QVERIFY2(
            seen.Boxes[0].contains(QStringLiteral("enthält keine Garmin/GarminDevice.xml: binden Sie das Laufwerk")),
            qPrintable(seen.Boxes[0]));
        QVERIFY(!form.DownloadButton->isEnabled());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), Unit);
    }
};

QUILLON_WIDGET_TEST_MAIN(DriveTransferTest)
#include "DriveTransferTest.moc"
