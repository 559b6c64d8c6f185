#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "desktop/BitButton.h"
#include "desktop/MainWindow.h"
#include "desktop/XferStatDlg.h"
#include "garmin/link/Framing.h"
#include "garmin/link/GarPacket.h"
#include "port/ComPort.h"
#include "tests/desktop/WidgetTestSupport.h"
#include "tests/port/PtyPeer.h"

namespace {

const QString NoDevice = QStringLiteral("/nonexistent/quillon-com");

// Every COMn leads nowhere unless a test says otherwise, whatever serial ports the machine has.
void ResetSettings() {
    QSettings settings = QuillonSettings();
    settings.clear();
    for (int n = 1; n <= 8; ++n) settings.setValue(QStringLiteral("Ports/COM%1").arg(n), NoDevice + QString::number(n));
}

void MapPort(int comNumber, const QString& device) {
    QuillonSettings().setValue(QStringLiteral("Ports/COM%1").arg(comNumber), device);
}

QVariant StoredPort() { return QuillonSettings().value(QStringLiteral("COM/PORT")); }

// Runs the application's message loop until "Schließen" ends it, as in the program.
void ClickSchliessen(TMainWindow& form) {
    QTimer::singleShot(0, form.CloseButton, [&form] { QTest::mouseClick(form.CloseButton, Qt::LeftButton); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(form.Terminated());
}

void ChoosePort(TMainWindow& form, int index) {
    form.PortList->setCurrentIndex(index);
    emit form.PortList->activated(index);
}

QByteArray Frame(const TGarPacket& packet) { return QByteArray::fromStdString(BuildFrame(packet)); }

QByteArray ProductRequestFrame() { return Frame({Pid::ProductRqst, std::string(2, '\0')}); }

// Opens web addresses in place of the desktop.
class TUrlCatcher : public QObject {
    Q_OBJECT

public:
    TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

struct TErrorBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Reads the application's error box and closes it with OK.
TModalAnswer::TAnswer ReadErrorBox(TErrorBox& seen) {
    return [&seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    };
}

void PressEsc(QWidget* modal) {
    QVERIFY(qobject_cast<TXferStatDlg*>(modal));
    QTest::keyClick(modal, Qt::Key_Escape);
}

// Status dialogs go to `onStatus`; error boxes are read and closed.
TModalAnswer::TAnswer StatusOrErrorBox(TErrorBox& seen, const TModalAnswer::TAnswer& onStatus) {
    return [&seen, onStatus](QWidget* modal) {
        if (qobject_cast<TXferStatDlg*>(modal))
            onStatus(modal);
        else
            ReadErrorBox(seen)(modal);
    };
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir Work;

private slots:
    void init() { ResetSettings(); }

    void firstStart() {
        QuillonSettings().remove(QStringLiteral("COM"));
        TModalAnswer noBox([](QWidget* modal) { modal->close(); });
        TMainWindow form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillon"));
        QCOMPARE(form.size(), QSize(553, 185));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.PortLabel->text(), QStringLiteral("Com Anschluß"));
        QCOMPARE(form.PortLabel->pos(), QPoint(16, 20));
        QCOMPARE(form.PortList->geometry(), QRect(96, 16, 97, 21));
        QStringList items;
        for (int i = 0; i < form.PortList->count(); ++i) items << form.PortList->itemText(i);
        QCOMPARE(items, QStringList({"None", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
        QCOMPARE(form.PortList->currentIndex(), 0);
        QVERIFY(!form.Port->Open());
        QVERIFY(!form.UploadButton->isEnabled());
        QVERIFY(!form.DownloadButton->isEnabled());
        QVERIFY(form.HelpButton->isEnabled());

        const std::pair<TBitButton*, QString> buttons[] = {{form.UploadButton, "Daten auf GPS überspielen"},
                                                           {form.DownloadButton, "Daten von GPS herunterladen"},
                                                           {form.HelpButton, "Update/Routenplanung"},
                                                           {form.CloseButton, "Schließen"}};
        int top = 48;
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->geometry(), QRect(8, top, 185, 25));
            top += 32;
        }

        QCOMPARE(form.HelpText->geometry(), QRect(200, 8, 345, 169));
        QVERIFY(form.HelpText->isReadOnly());
        const QString help = form.HelpText->toPlainText();
        for (const char* heading : {"1. ", "2. Bedienung", "3. Hilfe", "4. Lizenzbestimmungen",
                                    "Upload:", "Download:", "WP0000", "RP0000", "WGS84"})
            QVERIFY2(help.contains(QString::fromUtf8(heading)), heading);

        form.show();
        QVERIFY(!form.ReceivedList->isVisible());
        QCOMPARE(form.ReceivedList->geometry(), QRect(200, 8, 305, 161));
        QCOMPARE(form.ReceivedList->headerItem()->text(0), QStringLiteral("Name"));
        QCOMPARE(form.ReceivedList->headerItem()->text(1), QStringLiteral("Comment"));
        QCOMPARE(TabSequence(&form, form.PortList, 5),
                 QStringLiteral("PortList HelpButton CloseButton HelpText PortList"));
        QVERIFY(!noBox.Seen());
    }

    void rememberedPort_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("storedOnClose");
        QTest::newRow("not a number") << QVariant("abc") << "" << 0 << false << "0";
        QTest::newRow("empty") << QVariant("") << "" << 0 << false << "0";
        QTest::newRow("no such item") << QVariant("9") << "" << -1 << false << "-1";
        QTest::newRow("negative") << QVariant("-3") << "" << -1 << false << "-1";
        QTest::newRow("a list, not a string") << QVariant(QStringList({"2", "3"})) << "pty" << 0 << false << "0";
        QTest::newRow("COM2 there") << QVariant("2") << "pty" << 2 << true << "2";
        QTest::newRow("COM2 missing") << QVariant("2") << "" << 0 << false << "0";
    }

    void rememberedPort() {
        QFETCH(QVariant, stored);
        QFETCH(QString, device);
        QFETCH(int, selected);
        QFETCH(bool, open);
        QFETCH(QString, storedOnClose);
        TPtyPeer peer;
        if (device == "pty") MapPort(2, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), stored);

        TModalAnswer noBox([](QWidget* modal) { modal->close(); });
        TMainWindow form;
        QCOMPARE(form.PortList->currentIndex(), selected);
        QCOMPARE(form.Port->Open(), open);
        QCOMPARE(form.UploadButton->isEnabled(), open);
        QCOMPARE(form.DownloadButton->isEnabled(), open);
        if (open) QCOMPARE(form.Port->Baud(), 9600);
        form.show();
        form.close();
        QCOMPARE(StoredPort().toString(), storedOnClose);
        QVERIFY(!noBox.Seen());
    }

    void choosingPorts() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        TModalAnswer noBox([](QWidget* modal) { modal->close(); });
        TMainWindow form;

        ChoosePort(form, 3);  // nothing behind COM3
        QCOMPARE(form.PortList->currentIndex(), 0);
        QVERIFY(!form.DownloadButton->isEnabled());

        ChoosePort(form, 1);
        QVERIFY(form.Port->Open());
        QCOMPARE(form.Port->DeviceName(), peer.Slave());
        QVERIFY(form.UploadButton->isEnabled() && form.DownloadButton->isEnabled());
        QCOMPARE(TabSequence(&form, form.PortList, 6),
                 QStringLiteral("PortList UploadButton DownloadButton HelpButton CloseButton HelpText"));

        ChoosePort(form, 0);
        QVERIFY(!form.Port->Open());
        QVERIFY(!form.UploadButton->isEnabled() && !form.DownloadButton->isEnabled());
        QVERIFY(!noBox.Seen());
    }

    void closeBoxStoresTheChoiceAndSchliessenDoesNot() {
        TPtyPeer peer;
        MapPort(2, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "0");
        {
            TMainWindow form;
            form.show();
            ChoosePort(form, 2);
            ClickSchliessen(form);
            QVERIFY(form.isVisible());
        }
        QCOMPARE(StoredPort().toString(), QStringLiteral("0"));
        {
            TMainWindow form;
            form.show();
            ChoosePort(form, 2);
            form.close();
            QVERIFY(!form.isVisible());
        }
        QCOMPARE(StoredPort().toString(), QStringLiteral("2"));
    }

    void receivedBytesReachTheEngineUntilTermination() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        TMainWindow form;
        const QByteArray productData = Frame({Pid::ProductData, std::string("\x23\x01\x2c\x01GPS 12\0", 11)});
        const QByteArray ack = Frame({Pid::Ack, std::string{char(Pid::ProductData), '\0'}});

        QVERIFY(form.Port->Open());
        QVERIFY(peer.Write(productData));
        QCOMPARE(peer.Read(ack.size()), ack);  // the engine acknowledges what it was given

        ClickSchliessen(form);
        QVERIFY(peer.Write(productData));
        QTest::qWait(300);
        QCOMPARE(peer.ReadAvailable(), QByteArray());
    }

    void vanishedPortFallsBackToNoneSilently() {
        TPtyPeer peer;
        MapPort(2, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "2");
        TModalAnswer noBox([](QWidget* modal) { modal->close(); });
        TMainWindow form;
        QVERIFY(form.Port->Open());
        peer.Close();
        QTRY_COMPARE(form.PortList->currentIndex(), 0);
        QVERIFY(!form.Port->Open());
        QVERIFY(!form.DownloadButton->isEnabled());
        QVERIFY(!noBox.Seen());
    }

    void webSiteButton() {
        TUrlCatcher catcher;
        {
            TMainWindow form;
            QTest::mouseClick(form.HelpButton, Qt::LeftButton);
        }
        QuillonSettings().setValue(QStringLiteral("Web/Site"), "https://maps.example.org/update");
        {
            TMainWindow form;
            QTest::mouseClick(form.HelpButton, Qt::LeftButton);
        }
        QCOMPARE(catcher.Opened,
                 QList<QUrl>({QUrl("https://www.example.com/quillon/"), QUrl("https://maps.example.org/update")}));
    }

    void fileDialogsAndCancelling() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", Work.path().toUtf8());
        QDir(Work.path()).mkpath(QStringLiteral("Kartex/Overlay"));
        TMainWindow form;
        qputenv("HOME", home);
        form.show();

        QList<QFileDialog*> asked;
        form.FileNameProvider = [&](QFileDialog& dialog) {
            asked << &dialog;
            return QString();
        };
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);
        QCOMPARE(asked, QList<QFileDialog*>({form.SaveDialog, form.OpenDialog}));
        QVERIFY(form.isVisible());
        QVERIFY(form.Port->Open());
        QCOMPARE(peer.Read(1), QByteArray());  // nothing sent to the receiver

        QCOMPARE(form.SaveDialog->windowTitle(), QStringLiteral("Overlay speichern"));
        QCOMPARE(form.OpenDialog->windowTitle(), QStringLiteral("Overlay auswählen"));
        for (QFileDialog* dialog : {form.SaveDialog, form.OpenDialog}) {
            QCOMPARE(dialog->nameFilters(), QStringList({"Overlay (*.OVL)", "GPX-Dateien (*.gpx)"}));
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("OVL"));
            QCOMPARE(dialog->directory().absolutePath(), QDir(Work.path()).filePath("Kartex/Overlay"));
        }
        QCOMPARE(form.SaveDialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!form.SaveDialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(form.OpenDialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(form.OpenDialog->fileMode(), QFileDialog::ExistingFile);
    }

    void uploadOfAPointWithADecimalCommaSendsNothing() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("comma.OVL");
        QFile file(overlay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Symbol 1]\r\nTyp=6\r\nXKoord=8,5\r\nYKoord=50.0\r\n[Overlay]\r\nSymbols=1\r\n");
        file.close();

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TErrorBox seen;
        TModalAnswer box(ReadErrorBox(seen));
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QCOMPARE(seen.Icon, QMessageBox::Critical);
        QCOMPARE(seen.Text, QStringLiteral("'8,5' is not a valid floating point value"));
        QVERIFY(form.isVisible());
        QCOMPARE(peer.Read(1), QByteArray());
    }

    // No receiver answers: each of the three transfers is cancelled, the file keeps only the
    // closing section, and the window closes.
    void downloadWithEveryTransferCancelled() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("empty.OVL");
        QFile old(overlay);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.close();

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TModalAnswer cancels(PressEsc, 3);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QCOMPARE(cancels.Count(), 3);
        QCOMPARE(FileBytes(overlay), QByteArray("[Overlay]\r\nSymbols=0\r\n"));
        QVERIFY(!form.isVisible());
        QCOMPARE(StoredPort().toString(), QStringLiteral("1"));
        QVERIFY(peer.ReadAvailable().startsWith(ProductRequestFrame()));
    }

    void downloadFailures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cancels");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder missing") << Work.filePath("no/such/folder/x.OVL") << 0 << "Cannot create file";
        QTest::newRow("disk full") << "/dev/full" << 3 << "/dev/full";
    }

    void downloadFailures() {
        QFETCH(QString, file);
        QFETCH(int, cancels);
        QFETCH(QString, message);
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return file; };
        TErrorBox seen;
        TModalAnswer answers(StatusOrErrorBox(seen, PressEsc), cancels + 1);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QCOMPARE(answers.Count(), cancels + 1);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QVERIFY2(seen.Text.contains(message), qPrintable(seen.Text));
        QVERIFY(form.isVisible());
    }

    // A USB adapter pulled during a download: the transfer ends at once with the reason, the
    // file is completed with what arrived (as quillon-cli does), and the window stays open.
    void portVanishingDuringADownload() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("lost.OVL");
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TErrorBox seen;
        TModalAnswer answers(StatusOrErrorBox(seen, [&](QWidget*) { peer.Close(); }), 2);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QCOMPARE(answers.Count(), 2);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QVERIFY2(seen.Text.contains(peer.Slave()), qPrintable(seen.Text));
        QVERIFY(form.isVisible());
        QCOMPARE(form.PortList->currentIndex(), 0);
        QVERIFY(!form.DownloadButton->isEnabled());
        QVERIFY(FileBytes(overlay).endsWith("[Overlay]\r\nSymbols=0\r\n"));
    }
};

QUILLON_WIDGET_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
