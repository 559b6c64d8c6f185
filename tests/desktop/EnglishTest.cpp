/*
 * Builds the main window, the transfer dialog, a download notice and an error text under the
 * language "en" and compares their wording with fixed English strings. The widgets are read
 * directly and no receiver is needed, as nothing is transferred. MainWindowTest expects the German
 * wording of the same window, so a changed caption usually concerns both.
 */
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/FileError.h"
#include "desktop/DownloadNotice.h"
#include "desktop/ErrorBox.h"
#include "desktop/GlyphButton.h"
#include "desktop/MainWindow.h"
#include "desktop/PortList.h"
#include "desktop/TransferStatusDialog.h"
#include "tests/desktop/WidgetTestSupport.h"

namespace {

// An empty device list keeps the window independent of the serial ports of the machine that runs
// the test.
std::vector<TSerialDevice> NoDevices() { return {}; }

}  // namespace

// The program where the system's language is English, or under --lang en.
class EnglishTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowSpeaksEnglish() {
        // Closes a modal box should one open, so that it cannot hold up the test.
        TModalAnswer noBox([](QWidget* modal) { modal->close(); });
        TMainWindow form(NoDevices);
        QCOMPARE(form.PortLabel->text(), QStringLiteral("P&ort"));
        QCOMPARE(form.PortList->itemText(0), QStringLiteral("None"));
        QCOMPARE(form.UploadButton->text(), QStringLiteral("&Upload data to GPS"));
        QCOMPARE(form.DownloadButton->text(), QStringLiteral("&Download data from GPS"));
        QCOMPARE(form.WebSiteButton->text(), QStringLiteral("Update/&Route planning"));
        QCOMPARE(form.CloseButton->text(), QStringLiteral("&Close"));
        QCOMPARE(form.PolylinesAsTracks->text(), QStringLiteral("Send polylines as &tracks"));
        QVERIFY(form.HelpText->toPlainText().startsWith(
            QStringLiteral("1. Introduction\n\nQuillon is a tool that moves waypoints, routes and tracks")));
        QCOMPARE(TMainWindow::GpxFilter(), QStringLiteral("GPX files (*.gpx)"));
    }

    void dialogsAndNoticesSpeakEnglish() {
        TTransferStatusDialog status;
        status.SetPart(QStringLiteral("Waypoints"), 0);
        status.show();
        QCOMPARE(status.windowTitle(), QStringLiteral("Initialising GPS"));
        QCOMPARE(status.ProgressLabel->text(), QStringLiteral("Progress"));
        QCOMPARE(status.CancelButton->text(), QStringLiteral("&Cancel"));

        TSessionResult result;
        result.Saved = true;
        // The order is waypoints, routes, tracks; 1 takes the singular, while 2 and 0 take the
        // plural.
        result.Moved = {1, 2, 0};
        QCOMPARE(DownloadNotice(result, QStringLiteral("tour.ovl"), false),
                 QStringLiteral("Saved in tour.ovl: 1 waypoint, 2 routes and 0 tracks."));

        QMessageBox question(QMessageBox::Question, "Quillon", "?", QMessageBox::Yes | QMessageBox::No);
        // The texts of standard buttons come from Qt and not from the program, so this checks that
        // Qt's part speaks English too.
        QCOMPARE(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        QCOMPARE(QLocale().language(), QLocale::English);
    }

    // The shared layers' texts as they are written, the same the command line shows.
    void aFileFailureIsWordedInEnglish() {
        const TFileError error(TFileAction::Parse, "/tmp/tour.gpx", "<wpt> without lat", 4);
        // The first comparison shows that the text passes through unchanged, the second pins the
        // wording itself, so both cannot drift together.
        QCOMPARE(ErrorText(error), QString::fromStdString(error.what()));
        QCOMPARE(ErrorText(error), QStringLiteral("Error in '/tmp/tour.gpx', line 4: <wpt> without lat"));
    }
};

// The second argument chooses the language the texts above are compared in.
QUILLON_WIDGET_TEST_MAIN_IN(EnglishTest, "en")
#include "EnglishTest.moc"
