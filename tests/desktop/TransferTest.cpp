/*
 * Runs whole downloads and uploads from the main window against a simulated receiver process and
 * checks what they leave behind: the message boxes, the written file and the receiver's own
 * record. Each test starts the receiver, points the settings at its link and then builds the
 * window. A modal answerer must be in place before the button is clicked, since the checks follow
 * the click directly and so rely on it returning only when the run is over. What the modal windows
 * showed is gathered in one TSeen per test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include "desktop/GlyphButton.h"
#include "desktop/MainWindow.h"
#include "desktop/RouteNumberDialog.h"
#include "desktop/RouteSpinEdit.h"
#include "desktop/TransferStatusDialog.h"
#include "tests/desktop/SimulatedReceiver.h"
#include "tests/desktop/WidgetTestSupport.h"

namespace {

// What the user saw of the modal windows during one transfer run.
struct TSeen {
    // The text at first sight of a status dialog and after each change, so a message shown only
    // briefly is kept too. Texts can repeat; look for one with contains() rather than by position.
    QStringList StatusMessages;
    QStringList Boxes;
    // Also the index of the next route number to type, so it must start at 0 for each run.
    int RouteQuestions = 0;
};

// Status dialogs run by themselves; route questions get the next of `routeNumbers` typed in;
// message boxes are recorded, questions among them answered Yes and the others closed by Enter.
TModalAnswer::TAnswer WatchTransfers(TSeen& seen, const QStringList& routeNumbers = {}) {
    // `seen` is captured by reference and must outlive the returned callback; `routeNumbers` is
    // copied because its default argument is a temporary that is gone after the call.
    return [&seen, routeNumbers](QWidget* modal) {
        if (auto* status = qobject_cast<TTransferStatusDialog*>(modal)) {
            // textChanged reports later changes only, so the text already on display is taken
            // first.
            seen.StatusMessages << status->MessageView->toPlainText();
            // The dialog is the connection's context, so the recording ends with it. The callback
            // returns without closing the dialog, which goes away when its transfer ends.
            QObject::connect(status->MessageView, &QPlainTextEdit::textChanged, status,
                             [&seen, status] { seen.StatusMessages << status->MessageView->toPlainText(); });
        } else if (auto* question = qobject_cast<TRouteNumberDialog*>(modal)) {
            QLineEdit* edit = question->RouteSpinEdit->findChild<QLineEdit*>();
            // Selecting everything makes the typed keys replace the number the dialog proposes
            // instead of being added to it.
            edit->selectAll();
            // Typing sends the text through the field's own key handling, as a user's input would
            // go. Once the list is used up, "0" is typed: with {"-5", "-"} a third question would
            // get "0".
            QTest::keyClicks(edit, routeNumbers.value(seen.RouteQuestions++, QStringLiteral("0")));
            QTest::mouseClick(question->OKButton, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The text is taken before the box is answered, as the box may be gone afterwards.
            seen.Boxes << box->text();
            // button() returns null for a box without a Yes button, which tells plain messages
            // from questions.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        }
    };
}

// Makes the receiver's link the remembered port. Clearing comes first because the tests of this
// program share one settings store, so a rate or polyline choice left by an earlier test would
// change the next one. A test with settings of its own must write them after this call.
void UseReceiver(const TSimulatedReceiver& receiver) {
    QSettings settings = QuillonSettings();
    settings.clear();
    settings.setValue(QStringLiteral("Ports/COM1"), receiver.Link());
    settings.setValue(QStringLiteral("COM/PORT"), QStringLiteral("1"));
}

// Values of "Key=" lines of the overlay text, in file order.
QStringList Values(const QString& text, const QString& key) {
    QStringList values;
    // Lines end in CR LF: the \r in the pattern keeps the CR out of the captured value, and a line
    // without it does not match. The key must be followed directly by "=", so "XKoord" does not
    // find "XKoord0". It goes into the pattern unescaped and must hold no special characters.
    const QRegularExpression line(QStringLiteral("^%1=(.*)\r$").arg(key), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(text); it.hasNext();) values << it.next().captured(1);
    return values;
}

// What the end of a download says when all went well.
QString SavedEverything(const QString& fileName) {
    // The counts are those of the receiver's default data, so this fits only runs without extra
    // arguments that lose nothing.
    return QStringLiteral("In %1 gespeichert: 6 Wegpunkte, 2 Routen und 1 Track.").arg(fileName);
}

}  // namespace

// The tests share the folder Work for the life of the object, so each picks a file name of its
// own; only the rows of the rate test write the same file in turn.
class TransferTest : public QObject {
    Q_OBJECT

    QTemporaryDir Work;

private slots:
    // The receiver (product 73) has no track headers: its two track logs come as one track.
    void wholeDownloadThroughTheWindow() {
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        const QString overlay = Work.filePath(QStringLiteral("download.OVL"));

        TMainWindow form;
        form.show();
        QVERIFY(form.DownloadButton->isEnabled());
        // Gives the file name in place of a user at the file dialog. The name is captured by
        // reference and has to stay alive until the click returns.
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TSeen seen;
        // A run brings up several modal windows, hence room for 100 of them and a minute instead
        // of the defaults of one window and ten seconds.
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);

        // Comparing the whole list also proves that no other box, such as an error, came up.
        QCOMPARE(seen.Boxes, QStringList(SavedEverything(overlay)));
        QVERIFY(!form.isVisible());
        QCOMPARE(QuillonSettings().value(QStringLiteral("COM/PORT")).toString(), QStringLiteral("1"));
        QVERIFY2(
            seen.StatusMessages.contains(QStringLiteral("GPS ID: 73\nVersion: 310\nName: Quillon simulated receiver")),
            qPrintable(seen.StatusMessages.join('|')));

        QFile file(overlay);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        // Symbols counts the sections before the closing one: 6 waypoints, 2 routes and 1 track
        // make 9.
        QVERIFY(text.endsWith(QStringLiteral("\r\n\r\n[Overlay]\r\nSymbols=9\r\n")));
        // Typ 6 is a waypoint and 3 a polyline; routes and tracks both become polylines, and only
        // their order tells them apart here.
        QCOMPARE(Values(text, "Typ"), QStringList({"6", "6", "6", "6", "6", "6", "3", "3", "3"}));
        // Waypoints have no Punkte line, so the three values belong to the two routes and the
        // joined track.
        QCOMPARE(Values(text, "Punkte"), QStringList({"3", "4", "20"}));
        QVERIFY(qAbs(Values(text, "XKoord").first().toDouble() - 11.576124) < 1e-6);
        QVERIFY(qAbs(Values(text, "YKoord").first().toDouble() - 48.137154) < 1e-6);
        // XKoord0 occurs only in polylines, so its first value is the first point of the first
        // route.
        QVERIFY(qAbs(Values(text, "XKoord0").first().toDouble() - 11.1915) < 1e-6);

        // The second column holds a waypoint's comment, which may be empty as for KIRCHE, or the
        // number of points of a route or track.
        QStringList rows;
        for (int i = 0; i < form.ReceivedList->topLevelItemCount(); ++i)
            rows << form.ReceivedList->topLevelItem(i)->text(0) + '/' + form.ReceivedList->topLevelItem(i)->text(1);
        QCOMPARE(rows,
                 QStringList({"HOME/MARIENPLATZ", "GIPFEL/ZUGSPITZE", "SEE/WALCHENSEE NORDUFER", "HUETTE/HOERNLEHUETTE",
                              "BAHN/BAHNHOF MURNAU", "KIRCHE/", "ALPEN/3", "STADT/4", "TRACK/20"}));
    }

    // The second record of every download cannot be read and the fourth never comes: the user
    // learns which were left out and how many are missing, the rest is saved, and the window
    // closes as after any download.
    void downloadWithRecordsLeftOutAndMissing() {
        // Both options apply to each of the three transfers anew, so waypoints, routes and tracks
        // each lose records 2 and 4.
        TSimulatedReceiver receiver({"--short-record", "2", "--drop-record", "4"});
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        const QString overlay = Work.filePath(QStringLiteral("short.OVL"));
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);

        // Of 6 waypoints the two lost records leave 4. The routes and the track lose records too,
        // yet still count as 2 and 1, so the file ends up with 4 + 2 + 1 = 7 symbols.
        QCOMPARE(seen.Boxes, QStringList(QStringLiteral("In %1 gespeichert: 4 Wegpunkte, 2 Routen und 1 Track.\n\n"
                                                        "3 Datensätze konnten nicht gelesen werden und fehlen in %1:\n"
                                                        "Wegpunkte, Datensatz 2: Short Packet\n"
                                                        "Routen, Datensatz 2: Short Packet\n"
                                                        "Tracks, Datensatz 2: Short Packet\n\n"
                                                        "1 angekündigter Datensatz der Wegpunkte kam nicht an.\n"
                                                        "1 angekündigter Datensatz der Routen kam nicht an.\n"
                                                        "1 angekündigter Datensatz der Tracks kam nicht an.")
                                             .arg(overlay)));
        QVERIFY(!form.isVisible());
        QFile file(overlay);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith("[Overlay]\r\nSymbols=7\r\n"));
    }

    // Writing fails at the first record: the reason names the file, and the window stays open.
    void downloadIntoAFullDisk() {
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        TMainWindow form;
        form.show();
        // On Linux this device can be opened but refuses every write for lack of space, so the
        // failure comes from writing and not from opening.
        form.FileNameProvider = [&](QFileDialog&) { return QStringLiteral("/dev/full"); };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);

        QCOMPARE(seen.Boxes.size(), 1);
        // Only the beginning is compared, because the reason after the colon is not fixed here.
        QVERIFY2(seen.Boxes[0].startsWith(QStringLiteral("In die Datei „/dev/full“ kann nicht geschrieben werden: ")),
                 qPrintable(seen.Boxes[0]));
        QVERIFY(form.isVisible());
    }

    // [COM] Baud asks the receiver for that rate and back to 9600 at the end; a value that is
    // not a faster rate asks nothing.
    void downloadAtTheRememberedRate_data() {
        QTest::addColumn<QString>("baud");
        QTest::addColumn<QStringList>("requests");  // the data of each rate request, in hex
        // The data is the rate as four bytes, lowest first: 00C20100 is 0x0001C200 = 115200 and
        // 80250000 is 0x00002580 = 9600. The blanks around the setting check that they do not
        // spoil the number.
        QTest::newRow("115200") << QStringLiteral(" 115200 ") << QStringList{"00C20100", "80250000"};
        QTest::newRow("not a rate") << QStringLiteral("12345") << QStringList{};
        QTest::newRow("not a number") << QStringLiteral("fast") << QStringList{};
    }

    void downloadAtTheRememberedRate() {
        QFETCH(QString, baud);
        QFETCH(QStringList, requests);
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        // Has to follow UseReceiver, which clears the settings.
        QuillonSettings().setValue(QStringLiteral("COM/Baud"), baud);

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return Work.filePath(QStringLiteral("rate.OVL")); };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);

        QCOMPARE(seen.Boxes, QStringList(SavedEverything(Work.filePath(QStringLiteral("rate.OVL")))));
        QVERIFY(!form.isVisible());
        // All 6 waypoints, 2 routes and 1 track arrived, so the change of rate lost nothing.
        QCOMPARE(form.ReceivedList->topLevelItemCount(), 9);
        QStringList sent;
        // Stop() ends the receiver before reading its record. Packets with id 48 are the rate
        // requests; the others are skipped.
        for (const QJsonValue packet : receiver.Stop()[QStringLiteral("packets")].toArray())
            if (packet[QStringLiteral("id")].toInt() == 48) sent << packet[QStringLiteral("data")].toString();
        QCOMPARE(sent, requests);
    }

    // Abbrechen in the middle of the waypoints ends the whole download: no routes or tracks are
    // asked for, the file keeps what arrived with its closing section, and the user is told so.
    void cancelledDownloadKeepsWhatArrived() {
        TSimulatedReceiver receiver({"--pace", "--verbose", "--data", LARGE_DATA_SET});
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        const QString overlay = Work.filePath(QStringLiteral("cancelled.OVL"));
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TSeen seen;
        const TModalAnswer::TAnswer watch = WatchTransfers(seen);
        // Wraps the usual callback to add the cancelling, and holds `watch` by reference, so
        // `watch` is declared first.
        TModalAnswer answers(
            [&](QWidget* modal) {
                watch(modal);
                // The click waits 1.5 seconds so that some waypoints have arrived. With the button
                // as the timer's context, nothing is clicked if the dialog has gone by then.
                if (auto* status = qobject_cast<TTransferStatusDialog*>(modal))
                    QTimer::singleShot(1500, status->CancelButton, &QPushButton::click);
            },
            100, nullptr, 60000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);

        QCOMPARE(seen.Boxes.size(), 1);
        // How many waypoints arrive before the click depends on timing, so the number is captured
        // instead of being fixed.
        const QRegularExpression told(QStringLiteral(
            "^Die Übertragung wurde abgebrochen\\.\n\nIn (.*) gespeichert: (\\d+) Wegpunkte, 0 Routen und "
            "0 Tracks\\. Die Datei enthält nur, was bis dahin ankam\\.$"));
        const QRegularExpressionMatch match = told.match(seen.Boxes[0]);
        QVERIFY2(match.hasMatch(), qPrintable(seen.Boxes[0]));
        QCOMPARE(match.captured(1), overlay);
        const int waypoints = match.captured(2).toInt();
        // At least one waypoint came, and fewer than 400, so the cancelling fell inside the
        // waypoint transfer.
        QVERIFY(waypoints > 0 && waypoints < 400);
        QVERIFY(form.isVisible());
        QFile file(overlay);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The closing section must give the same number as the message.
        QVERIFY(file.readAll().endsWith(QStringLiteral("[Overlay]\r\nSymbols=%1\r\n").arg(waypoints).toLatin1()));
    }

    // The GPX type chosen in the dialog writes GPX, with the names the overlay file cannot keep.
    void downloadIntoGpxChosenInTheDialog() {
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        // The name has no extension, so only the filter chosen in the dialog can select GPX.
        const QString gpx = Work.filePath(QStringLiteral("tour"));

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog& dialog) {
            dialog.selectNameFilter(TMainWindow::GpxFilter());
            return gpx;
        };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);

        QCOMPARE(seen.Boxes, QStringList(SavedEverything(gpx)));
        QFile file(gpx);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("<gpx") && text.contains("<name>GIPFEL</name>") && text.contains("<trkseg>"),
                 text.constData());
    }

    // Typ 6, 3, 1, 3: two waypoints in one transfer, then a route per polyline, each after its
    // route number; a polyline point written with a decimal comma goes as -999 once the user
    // has agreed.
    void wholeUploadThroughTheWindow() {
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        const QString overlay = Work.filePath(QStringLiteral("upload.OVL"));
        QFile file(overlay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Symbol 3 is written in lower case and must still be read. In Symbol 4, XKoord1=8,5 has
        // the decimal comma that makes the point count as missing.
        file.write(
            "[Symbol 1]\r\nTyp=6\r\nXKoord=11.5\r\nYKoord=48.25\r\n\r\n"
            "[Symbol 2]\r\nTyp=3\r\nPunkte=2\r\nXKoord0=11.0\r\nYKoord0=47.5\r\nXKoord1=11.1\r\nYKoord1=47.6\r\n\r\n"
            "[symbol 3]\r\ntyp=1\r\nxkoord=-0.5\r\nykoord=51.25\r\n\r\n"
            "[Symbol 4]\r\nTyp=3\r\nPunkte=3\r\nXKoord0=12\r\nYKoord0=48\r\nXKoord1=8,5\r\nYKoord1=48.1\r\n"
            "XKoord2=12.2\r\nYKoord2=48.2\r\n\r\n[Overlay]\r\nSymbols=4\r\n");
        // Closing flushes the buffered text to disk before the window reads it.
        file.close();

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen, {"-5", "-"}), 100, nullptr, 60000);
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);

        // The question comes before the sending, the summary after it. Points are numbered from 0,
        // so "Punkt 1" is the middle one of three.
        QCOMPARE(seen.Boxes,
                 QStringList({QStringLiteral("In %1 fehlen Koordinaten; an ihrer Stelle würde -999 gesendet:\n"
                                             "Symbol 4: Punkt 1 von Punkte=3 fehlt\n\nTrotzdem senden?")
                                  .arg(overlay),
                              QStringLiteral("An das GPS gesendet: 2 Wegpunkte und 2 Routen.")}));
        QCOMPARE(seen.RouteQuestions, 2);
        QVERIFY(!form.isVisible());

        const QJsonObject record = receiver.Stop();
        QStringList waypoints;
        for (const QJsonValue& w : record["waypoints"].toArray())
            waypoints << QStringLiteral("%1 %2 %3")
                             .arg(w["name"].toString())
                             .arg(w["lat"].toDouble(), 0, 'f', 4)
                             .arg(w["lon"].toDouble(), 0, 'f', 4);
        // YKoord arrives as latitude and XKoord as longitude. Waypoints have a counter of their
        // own: Symbol 3 becomes WP0001 although a polyline stands before it.
        QCOMPARE(waypoints, QStringList({"WP0000 48.2500 11.5000", "WP0001 51.2500 -0.5000"}));

        const QJsonArray routes = record["routes"].toArray();
        QCOMPARE(routes.size(), 2);
        // The typed -5 arrives as 256 - 5 = 251, and a lone "-", which is no number, as 0.
        QCOMPARE(routes[0]["number"].toInt(), 251);
        QCOMPARE(routes[1]["number"].toInt(), 0);
        QStringList points;
        for (const QJsonValue& route : routes)
            for (const QJsonValue& point : route["points"].toArray()) points << point["name"].toString();
        // The numbering runs on across routes: 2 points of the first and 3 of the second, the one
        // with missing coordinates included.
        QCOMPARE(points, QStringList({"RP0000", "RP0001", "RP0002", "RP0003", "RP0004"}));
        QCOMPARE(record["errors"].toArray().size(), 0);
    }

    // The remembered choice sends a polyline as a track, without a route number to ask; the
    // choice changed in the window is what the next run finds.
    void polylinesAsTracksThroughTheWindow() {
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        // Written before the window is built, which is to show the remembered choice from the
        // start.
        QuillonSettings().setValue(QStringLiteral("Upload/Polylines"), QStringLiteral("tracks"));
        const QString overlay = Work.filePath(QStringLiteral("line.OVL"));
        QFile file(overlay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "[Symbol 1]\r\nTyp=6\r\nXKoord=11.5\r\nYKoord=48.25\r\n\r\n"
            "[Symbol 2]\r\nTyp=3\r\nPunkte=3\r\nXKoord0=11.0\r\nYKoord0=47.5\r\nXKoord1=11.1\r\n"
            "YKoord1=47.6\r\nXKoord2=11.2\r\nYKoord2=47.7\r\n\r\n[Overlay]\r\nSymbols=2\r\n");
        file.close();

        TMainWindow form;
        form.show();
        QVERIFY(form.PolylinesAsTracks->isChecked());
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen, {}), 100, nullptr, 60000);
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);
        QCOMPARE(seen.Boxes, QStringList(QStringLiteral("An das GPS gesendet: 1 Wegpunkt, 0 Routen und 1 Track.")));
        QCOMPARE(seen.RouteQuestions, 0);

        const QJsonObject record = receiver.Stop();
        QCOMPARE(record["routes"].toArray().size(), 0);
        const QJsonArray tracks = record["tracks"].toArray();
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(tracks[0]["points"].toArray().size(), 3);
        QVERIFY(qAbs(tracks[0]["points"][2]["lat"].toDouble() - 47.7) < 1e-6);

        const TMainWindow next;
        // Unchecking changes something only if the new window started out checked, so the stored
        // "routes" also shows that it had read "tracks".
        next.PolylinesAsTracks->setChecked(false);
        QCOMPARE(QuillonSettings().value(QStringLiteral("Upload/Polylines")).toString(), QStringLiteral("routes"));
    }

    // Two names that product 73's six characters would make one arrive apart, and the user is
    // told under which names before the window closes.
    void gpxNamesThatTheReceiverShortens() {
        TSimulatedReceiver receiver;
        QVERIFY(receiver.Ready());
        UseReceiver(receiver);
        const QString gpx = Work.filePath(QStringLiteral("summits.gpx"));
        QFile file(gpx);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first two names share their first eleven letters, so cutting them to six would give
        // the same name twice; the third fits as it is.
        file.write(
            "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<wpt lat=\"47.1\" lon=\"11.1\"><name>Gipfelkreuz Nord</name></wpt>"
            "<wpt lat=\"47.2\" lon=\"11.2\"><name>Gipfelkreuz Süd</name></wpt>"
            "<wpt lat=\"47.3\" lon=\"11.3\"><name>Alm</name></wpt></gpx>\n");
        file.close();

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return gpx; };
        TSeen seen;
        TModalAnswer watch(WatchTransfers(seen), 100, nullptr, 60000);
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);

        // "Alm" is not listed although it arrives as ALM: a mere change to capitals is not
        // reported.
        QCOMPARE(seen.Boxes,
                 QStringList(QStringLiteral("An das GPS gesendet: 3 Wegpunkte und 0 Routen.\n\n"
                                            "Diese Namen passten nicht in das GPS oder wären dort gleich "
                                            "gewesen; es hat sie so erhalten:\n"
                                            "„Gipfelkreuz Nord“ als GPFLKN\n„Gipfelkreuz Süd“ als GPFLKS")));
        QVERIFY(!form.isVisible());
        QStringList waypoints;
        for (const QJsonValue& w : receiver.Stop()["waypoints"].toArray()) waypoints << w["name"].toString();
        QCOMPARE(waypoints, QStringList({"GPFLKN", "GPFLKS", "ALM"}));
    }
};

// The generated main() moves the settings to a temporary folder before any test clears them, and
// installs the German texts that the comparisons above expect.
QUILLON_WIDGET_TEST_MAIN(TransferTest)
#include "TransferTest.moc"
