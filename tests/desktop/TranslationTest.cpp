#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <set>

#include "base/FileError.h"
#include "desktop/ErrorBox.h"
#include "tests/desktop/WidgetTestSupport.h"

namespace {

std::multiset<QString> Placeholders(const QString& text) {
    std::multiset<QString> found;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text))
        found.insert(match.captured());
    return found;
}

}  // namespace

// The program in German, its default: the catalogue built from quillon_de.ts and Qt's own.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    // A translation that drops a placeholder would drop the file, the port or the reason.
    void everyTranslationKeepsItsPlaceholders() {
        QFile file(QStringLiteral(QUILLON_TS_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader ts(&file);
        QString source;
        int checked = 0;
        while (!ts.atEnd()) {
            if (ts.readNext() != QXmlStreamReader::StartElement) continue;
            if (ts.name() == QStringLiteral("source")) source = ts.readElementText();
            if (ts.name() != QStringLiteral("translation")) continue;
            const QString translation = ts.readElementText();
            QVERIFY2(Placeholders(translation) == Placeholders(source), qPrintable(source));
            ++checked;
        }
        QVERIFY(!ts.hasError());
        QVERIFY(checked > 0);
    }

    void qtsOwnDialogsSpeakGerman() {
        QMessageBox question(QMessageBox::Question, "Quillon", "?", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(question.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        const char* replace = "%1 already exists.\nDo you want to replace it?";
        QVERIFY(QCoreApplication::translate("QFileDialog", replace) != QString::fromLatin1(replace));
        QCOMPARE(QLocale().language(), QLocale::German);
    }

    // The shared layers' texts are English in the source and German on the screen; the engine's
    // own messages stay as they are.
    void aFileFailureIsWordedInGerman() {
        const TFileError error(TFileAction::Parse, "/tmp/Tour Ü.gpx", "<wpt> ohne lat", 4);
        QCOMPARE(ErrorText(error), QStringLiteral("Fehler in der Datei „/tmp/Tour Ü.gpx“, Zeile 4: <wpt> ohne lat"));
        QCOMPARE(ErrorText(std::runtime_error("Short Packet")), QStringLiteral("Short Packet"));
    }
};

QUILLON_WIDGET_TEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
