/*
 * Checks that the German wording covers the texts of the shared layers, Qt's own dialogs and file
 * errors. The texts are looked up by their English source, so a changed English text without a
 * matching German entry fails here.
 */
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <set>

#include "base/FileError.h"
#include "desktop/ErrorBox.h"
#include "desktop/GermanTranslation.h"
#include "drive/DriveTexts.h"
#include "garmin/link/UsbLink.h"
#include "gpx/GpxFaults.h"
#include "port/PortTexts.h"
#include "port/UsbTexts.h"
#include "tests/desktop/WidgetTestSupport.h"

namespace {

// The placeholders as a multiset: their order is free, their number is not. "%2 in %1" matches "%1
// in %2", while a text that uses %1 twice does not match one that uses it once.
std::multiset<QString> Placeholders(const QString& text) {
    std::multiset<QString> found;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text))
        found.insert(match.captured());
    return found;
}

}  // namespace

class GermanTranslationTest : public QObject {
    Q_OBJECT

private slots:
    // A German text that drops a placeholder would drop the file, the port or the reason.
    void everyTextOfTheSharedLayersHasItsGerman() {
        // Joins the lists that the layers publish. A new layer is checked when its list is added
        // here, a new text in an existing list without further work.
        std::vector<const char*> english(FileErrorTexts().begin(), FileErrorTexts().end());
        english.insert(english.end(), std::begin(PortTexts::All), std::end(PortTexts::All));
        english.insert(english.end(), std::begin(UsbTexts::All), std::end(UsbTexts::All));
        english.insert(english.end(), std::begin(UsbLinkTexts::All), std::end(UsbLinkTexts::All));
        english.insert(english.end(), std::begin(GpxFaults::All), std::end(GpxFaults::All));
        english.insert(english.end(), std::begin(DriveTexts::All), std::end(DriveTexts::All));
        for (const char* text : english) {
            const QString german = GermanText(text);
            // An empty result is how GermanText reports a text without a German entry; the English
            // text is given as the failure message.
            QVERIFY2(!german.isEmpty(), text);
            QCOMPARE(Placeholders(german), Placeholders(QString::fromUtf8(text)));
        }
    }

    void qtsOwnDialogsSpeakGerman() {
        QMessageBox question(QMessageBox::Question, "Quillon", "?", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(question.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        // translate() hands back its source text when no translation is loaded, so a result that
        // differs shows that Qt's catalogue is in use.
        const char* replace = "%1 already exists.\nDo you want to replace it?";
        QVERIFY(QCoreApplication::translate("QFileDialog", replace) != QString::fromLatin1(replace));
    }

    void aFileFailureIsWordedInGerman() {
        // Action, path, reason and line number go into one German sentence; the reason itself is
        // passed on as it stands.
        const TFileError error(TFileAction::Parse, "/tmp/Tour Ü.gpx", "<wpt> ohne lat", 4);
        QCOMPARE(ErrorText(error), QStringLiteral("Fehler in der Datei „/tmp/Tour Ü.gpx“, Zeile 4: <wpt> ohne lat"));
        // An exception whose text has no German entry keeps its own words and is not swallowed.
        QCOMPARE(ErrorText(std::runtime_error("Short Packet")), QStringLiteral("Short Packet"));
    }
};

QUILLON_WIDGET_TEST_MAIN(GermanTranslationTest)
#include "GermanTranslationTest.moc"
