/*
 * Drives the real main window against a pseudo-terminal that plays the receiver, and checks what
 * the user sees, what the settings keep and which bytes go out. A test first writes the settings,
 * such as the device behind a COM number or the remembered port, and then builds the window, which
 * opens the remembered port by itself. Modal boxes block the code that opens them, so a handler
 * that answers them has to exist before the click or choice that brings them up. File dialogs are
 * replaced by a function that returns a name, where an empty one means cancelled. The expected
 * texts are German.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <cerrno>
#include <system_error>

#include "desktop/GlyphButton.h"
#include "desktop/MainWindow.h"
#include "desktop/TransferStatusDialog.h"
#include "garmin/link/Framing.h"
#include "garmin/link/GarminPacket.h"
#include "port/ComPort.h"
#include "session/qt/SerialReceiver.h"
#include "tests/desktop/WidgetTestSupport.h"
#include "tests/port/PtyPeer.h"

namespace {

// The COM number is appended to this, so COM4 leads to /nonexistent/quillon-com4, the name the
// error texts below expect.
const QString NoDevice = QStringLiteral("/nonexistent/quillon-com");

// Every COMn leads nowhere unless a test says otherwise, whatever serial ports the machine has.
void ResetSettings() {
    // Clearing comes first: it also drops what an earlier test stored under other keys, such as
    // Web/Site or Files/Folder. The eight mappings are then written afresh.
    QSettings settings = QuillonSettings();
    settings.clear();
    for (int n = 1; n <= 8; ++n) settings.setValue(QStringLiteral("Ports/COM%1").arg(n), NoDevice + QString::number(n));
}

void MapPort(int comNumber, const QString& device) {
    // The tests here call this before they build the window, so that a remembered port already
    // finds its device.
    QuillonSettings().setValue(QStringLiteral("Ports/COM%1").arg(comNumber), device);
}

QVariant StoredPort() { return QuillonSettings().value(QStringLiteral("COM/PORT")); }

std::vector<TSerialDevice> NoDevices() { return {}; }

// Takes the reason from the system's own message for the error number, so the expected text need
// not be spelled out here.
QString SystemReason(int error) { return QString::fromStdString(std::generic_category().message(error)); }

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Runs the application's message loop until "Schließen" ends it, as in the program.
void ClickSchliessen(TMainWindow& form) {
    // exec() blocks until the loop ends, so the click has to be queued beforehand; the zero timer
    // fires as soon as the loop runs. A failed check returns from this helper only, and the
    // calling test goes on.
    QTimer::singleShot(0, form.CloseButton, [&form] { QTest::mouseClick(form.CloseButton, Qt::LeftButton); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(form.Terminated());
}

void ChoosePort(TMainWindow& form, int index) {
    // Setting the index in code does not emit activated(), which Qt keeps for a choice by the
    // user, so it is emitted by hand. This also lets a test choose the same entry twice: the index
    // stays as it is, yet the window hears of the choice again.
    form.PortList->setCurrentIndex(index);
    emit form.PortList->activated(index);
}

const TComPort& SerialPortOf(const TMainWindow& form) {
    // Call this only while a serial port is chosen; for any other kind of receiver the cast gives
    // null.
    return qobject_cast<TSerialReceiver*>(form.ChosenReceiver())->SerialPort();
}

QByteArray Frame(const TGarminPacket& packet) { return QByteArray::fromStdString(BuildFrame(packet)); }

// The two zero bytes are built by count, because a string made from a literal would end at the
// first zero.
QByteArray ProductRequestFrame() { return Frame({Pid::ProductRqst, std::string(2, '\0')}); }

// Opens web addresses in place of the desktop.
class TUrlCatcher : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its name, so Open has to remain a slot with this spelling.
    TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    // The handler must be taken back before this object dies, or Qt would go on calling it for
    // later addresses.
    ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

// Holds copies of what a box showed, since the box itself is gone by the time a test compares
// them.
struct TErrorBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Reads the application's error box and closes it with OK.
TModalAnswer::TAnswer ReadErrorBox(TErrorBox& seen) {
    // The handler keeps a reference to `seen`, so the tests declare that variable before the
    // TModalAnswer that uses it.
    return [&seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        // The values are read before the click, which closes the box.
        seen = {box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    };
}

void PressEsc(QWidget* modal) {
    // Checks the kind of dialog first, so that Escape does not quietly dismiss an error box that a
    // test ought to notice.
    QVERIFY(qobject_cast<TTransferStatusDialog*>(modal));
    QTest::keyClick(modal, Qt::Key_Escape);
}

// Status dialogs go to `onStatus`; error boxes are read and closed.
TModalAnswer::TAnswer StatusOrErrorBox(TErrorBox& seen, const TModalAnswer::TAnswer& onStatus) {
    // `onStatus` is copied into the handler because a test may pass a temporary; `seen` stays a
    // reference so that the result gets out.
    return [&seen, onStatus](QWidget* modal) {
        // Whatever is not a status dialog is taken for an error box, and ReadErrorBox then fails
        // the test if it is no message box at all.
        if (qobject_cast<TTransferStatusDialog*>(modal))
            onStatus(modal);
        else
            ReadErrorBox(seen)(modal);
    };
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // The marker lets a comparison tell a file that cannot be opened from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

// The directory `Work` lives as long as the test object, so files made by one test are still there
// for the next. A test that expects a file to be absent therefore needs a name of its own, as
// never.OVL is.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir Work;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the port that the row before it stored.
    void init() { ResetSettings(); }

    void firstStart() {
        // Removing the group takes COM/PORT with it, which is the state of a first start; the
        // device mappings lie under Ports and stay.
        QuillonSettings().remove(QStringLiteral("COM"));
        TModalAnswer noBox([](QWidget* modal) { modal->close(); });
        TMainWindow form(NoDevices);
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillon"));
        QVERIFY(!form.windowIcon().pixmap(32).isNull());
        QCOMPARE(form.size(), QSize(553, 227));
        QCOMPARE(form.minimumSize(), QSize(553, 227));
        QCOMPARE(form.PortLabel->text(), QStringLiteral("A&nschluss"));
        // The buddy makes Alt+N, from "A&nschluss", move the focus to the list, which the keyboard
        // test relies on.
        QCOMPARE(form.PortLabel->buddy(), form.PortList);
        QCOMPARE(form.PortLabel->pos(), QPoint(16, 20));
        QCOMPARE(form.PortList->geometry(), QRect(96, 16, 97, 21));
        // The position in the list is the COM number, with 0 for none. Other devices therefore
        // begin at index 9, which several tests below count on.
        QCOMPARE(Items(form.PortList),
                 QStringList({"Keiner", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
        QCOMPARE(form.PortList->currentIndex(), 0);
        QVERIFY(!form.PortOpen());
        QVERIFY(!form.UploadButton->isEnabled());
        QVERIFY(!form.DownloadButton->isEnabled());
        QVERIFY(form.WebSiteButton->isEnabled());

        const std::pair<TGlyphButton*, QString> buttons[] = {{form.UploadButton, "Daten &auf GPS überspielen"},
                                                             {form.DownloadButton, "Daten &von GPS herunterladen"},
                                                             {form.WebSiteButton, "&Update/Routenplanung"},
                                                             {form.CloseButton, "&Schließen"}};
        // The buttons stand at 48, 80, 112 and 144; with a height of 25 that leaves 7 pixels
        // between them.
        int top = 48;
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->geometry(), QRect(8, top, 185, 25));
            top += 32;
        }

        QCOMPARE(form.HelpText->geometry(), QRect(200, 8, 345, 211));
        QVERIFY(form.HelpText->isReadOnly());
        const QString help = form.HelpText->toPlainText();
        for (const char* heading : {"1. ", "2. Bedienung", "3. Hilfe", "4. Lizenzbestimmungen",
                                    "Upload:", "Download:", "WP0000", "RP0000", "WGS84", "GPX-Datei"})
            QVERIFY2(help.contains(QString::fromUtf8(heading)), heading);
        QVERIFY(!help.contains(QStringLiteral("Windows 95")));

        // The window has to be shown first: a child of a hidden window is never visible, so the
        // next check would prove nothing.
        form.show();
        QVERIFY(!form.ReceivedList->isVisible());
        QCOMPARE(form.ReceivedList->geometry(), QRect(200, 8, 305, 203));
        QCOMPARE(form.ReceivedList->headerItem()->text(0), QStringLiteral("Name"));
        QCOMPARE(form.ReceivedList->headerItem()->text(1), QStringLiteral("Comment"));
        // Seven steps lead back to the list, because the two transfer buttons are disabled without
        // a port and the Tab key passes over them.
        QCOMPARE(
            TabSequence(&form, form.PortList, 7),
            QStringLiteral("PortList WebSiteButton CloseButton PolylinesAsTracks VerifyTransfers HelpText PortList"));
        QCOMPARE(form.PolylinesAsTracks->text(), QStringLiteral("Linienzüge als &Tracks senden"));
        QVERIFY(!form.PolylinesAsTracks->isChecked());
        QCOMPARE(form.VerifyTransfers->text(), QStringLiteral("Übertragungen &prüfen"));
        QCOMPARE(form.VerifyTransfers->geometry(), QRect(10, 198, 183, 21));
        QVERIFY(!form.VerifyTransfers->isChecked());
        // With no port remembered, starting and showing the window must not raise an error box.
        QVERIFY(!noBox.Seen());
    }

    // "PTY" stands for the pseudo-terminal that plays the receiver.
    void rememberedPort_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("comTwoThere");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("storedOnClose");
        QTest::addColumn<QString>("box");  // what the error box says; none when empty
        const QString gone = QStringLiteral("/dev/Gerät mit Leerzeichen");
        // Text that is neither a number nor a device falls back to the first entry, and closing
        // then stores 0 in place of it.
        QTest::newRow("not a number") << QVariant("abc") << false << 0 << false << "0"
                                      << "";
        QTest::newRow("empty") << QVariant("") << false << 0 << false << "0"
                               << "";
        // A number is taken as a position. Without further devices the list ends at 8, so 9
        // selects nothing (-1), and -1 is what closing stores.
        QTest::newRow("no such item") << QVariant("9") << false << -1 << false << "-1"
                                      << "";
        QTest::newRow("negative") << QVariant("-3") << false << -1 << false << "-1"
                                  << "";
        // COM2 does exist in this row, so a list whose first element was read as 2 would open it
        // and fail the row.
        QTest::newRow("a list, not a string") << QVariant(QStringList({"2", "3"})) << true << 0 << false << "0"
                                              << "";
        QTest::newRow("COM2 there") << QVariant("2") << true << 2 << true << "2"
                                    << "";
        // A port that is missing stays selected and stored, so a later start tries it again.
        QTest::newRow("COM2 missing") << QVariant("2") << false << 2 << false << "2"
                                      << "COM2 (/nonexistent/quillon-com2) kann nicht geöffnet werden: nicht vorhanden";
        // The blanks around the name are trimmed. A device not yet in the list is added after COM8
        // at index 9 and is stored by its path, not its position.
        QTest::newRow("device there") << QVariant(" PTY ") << false << 9 << true << "PTY"
                                      << "";
        // This row needs a machine with no such receiver plugged in; the entry is still added and
        // kept under its name.
        QTest::newRow("USB receiver not connected")
            << QVariant("usb:0") << false << 9 << false << "usb:0"
            << "usb:0 kann nicht geöffnet werden: kein Garmin-USB-Empfänger angeschlossen";
        QTest::newRow("device gone, blanks and umlauts")
            << QVariant(gone) << false << 9 << false << gone << gone + " kann nicht geöffnet werden: nicht vorhanden";
    }

    void rememberedPort() {
        QFETCH(QVariant, stored);
        QFETCH(bool, comTwoThere);
        QFETCH(int, selected);
        QFETCH(bool, open);
        QFETCH(QString, storedOnClose);
        QFETCH(QString, box);
        TPtyPeer peer;
        // Without this mapping COM2 keeps the nonexistent device that ResetSettings gave it.
        if (comTwoThere) MapPort(2, peer.Slave());
        // The rows are made before the pseudo-terminal exists, so its name is put in here. The
        // type check spares the row that stores a list: toString() would turn that list into an
        // empty string and lose the case.
        if (stored.typeId() == QMetaType::QString) stored = stored.toString().replace("PTY", peer.Slave());
        storedOnClose.replace("PTY", peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), stored);

        TErrorBox seen;
        TModalAnswer answer(ReadErrorBox(seen));
        TMainWindow form(NoDevices);
        QCOMPARE(form.PortList->currentIndex(), selected);
        QCOMPARE(form.PortOpen(), open);
        QCOMPARE(form.UploadButton->isEnabled(), open);
        QCOMPARE(form.DownloadButton->isEnabled(), open);
        if (open) QCOMPARE(SerialPortOf(form).Baud(), 9600);
        form.show();
        if (box.isEmpty()) {
            // A box for the remembered port comes only after the window shows, so a short wait
            // gives an unwanted one time to appear.
            QTest::qWait(50);
            QVERIFY(!answer.Seen());
        } else {
            QTRY_VERIFY(answer.Seen());  // once the window shows
            QCOMPARE(seen.Text, box);
        }
        // Closing the window is what writes the choice, so the setting is read after it.
        form.close();
        QCOMPARE(StoredPort().toString(), storedOnClose);
    }

    // A port that cannot be opened stays chosen with its reason given; choosing it again retries.
    void choosingPorts() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        const QString link = Work.filePath(QStringLiteral("Gerät mit Leerzeichen"));
        // Makes a symbolic link to the pseudo-terminal, which gives the same line a second name.
        QVERIFY(QFile::link(peer.Slave(), link));
        MapPort(3, link);
        TErrorBox seen;
        TModalAnswer answer(ReadErrorBox(seen), 4);
        TMainWindow form(NoDevices);

        ChoosePort(form, 4);  // nothing behind COM4
        QCOMPARE(answer.Count(), 1);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QCOMPARE(seen.Text,
                 QStringLiteral("COM4 (/nonexistent/quillon-com4) kann nicht geöffnet werden: nicht vorhanden"));
        // The failed entry stays selected while no port is open, so the list alone does not tell
        // whether a transfer is possible.
        QCOMPARE(form.PortList->currentIndex(), 4);
        QVERIFY(!form.PortOpen());
        QVERIFY(!form.DownloadButton->isEnabled());

        ChoosePort(form, 1);
        QVERIFY(form.PortOpen());
        // The receiver works with the device behind the number, not with the name COM1.
        QCOMPARE(SerialPortOf(form).DeviceName(), peer.Slave());
        QVERIFY(form.UploadButton->isEnabled() && form.DownloadButton->isEnabled());
        // With a port open both transfer buttons join the order, so eight stops are needed where
        // seven went full circle before.
        QCOMPARE(TabSequence(&form, form.PortList, 8),
                 QStringLiteral("PortList UploadButton DownloadButton WebSiteButton CloseButton PolylinesAsTracks "
                                "VerifyTransfers HelpText"));

        ChoosePort(form, 3);  // the same line under a name with blanks and umlauts
        QVERIFY(form.PortOpen());
        // The link is kept as it was given and not resolved to the device it points to.
        QCOMPARE(SerialPortOf(form).DeviceName(), link);

        // Another program holds the line.
        TComPort other;
        other.SetDeviceName(peer.Slave());
        // The window holds the line itself through COM3, so it has to let go before the other port
        // can take it.
        form.ChosenReceiver()->Close();
        other.SetOpen(true);
        ChoosePort(form, 1);
        QCOMPARE(answer.Count(), 2);
        QCOMPARE(seen.Text,
                 "COM1 (" + peer.Slave() + ") kann nicht geöffnet werden: wird von einem anderen Programm benutzt");
        QCOMPARE(form.PortList->currentIndex(), 1);
        QVERIFY(!form.UploadButton->isEnabled());
        // Once the line is free, choosing the entry that is already selected opens it, with no
        // detour over another entry.
        other.SetOpen(false);
        ChoosePort(form, 1);
        QVERIFY(form.PortOpen());
        QVERIFY(form.UploadButton->isEnabled());

        ChoosePort(form, 0);
        QVERIFY(!form.PortOpen());
        QVERIFY(!form.UploadButton->isEnabled() && !form.DownloadButton->isEnabled());
        // Choosing no port closes the line without a box, so the count stays at the two failures
        // above.
        QCOMPARE(answer.Count(), 2);
    }

    // Devices present follow COM1 to COM8 by name; one that vanishes while listed is reported
    // when chosen, and one plugged in later shows up when the list opens.
    void devicesPresent() {
        TPtyPeer peer;
        TPtyPeer later;
        // COM1 gets the path of one of the devices below, which must then not be listed a second
        // time.
        MapPort(1, QStringLiteral("/dev/ttyS0"));
        std::vector<TSerialDevice> present = {
            {"ttyACM0", peer.Slave(), "Receiver", "Maker", "091e:0003"},
            {"ttyGONE", "/nonexistent/ttyGONE", "", "", ""},
            {"ttyS0", "/dev/ttyS0", "", "", ""},  // COM1 already
        };
        TErrorBox seen;
        TModalAnswer answer(ReadErrorBox(seen));
        {
            // The window asks this function for the devices, and it reads `present` by reference;
            // assigning to that variable later acts like plugging and unplugging.
            TMainWindow form([&] { return present; });
            QCOMPARE(Items(form.PortList).mid(9), QStringList({"ttyACM0", "ttyGONE"}));
            // The tooltip joins path, description, maker and identifier with commas.
            QCOMPARE(form.PortList->itemData(9, Qt::ToolTipRole).toString(),
                     peer.Slave() + ", Receiver, Maker, 091e:0003");

            ChoosePort(form, 10);
            // A device outside COM1 to COM8 is named by its path alone, without a second name in
            // brackets.
            QCOMPARE(seen.Text, QStringLiteral("/nonexistent/ttyGONE kann nicht geöffnet werden: nicht vorhanden"));
            QCOMPARE(form.PortList->currentIndex(), 10);

            ChoosePort(form, 9);
            QVERIFY(form.PortOpen());
            QCOMPARE(SerialPortOf(form).DeviceName(), peer.Slave());

            // Now neither earlier device is present. After the list opens, ttyGONE has dropped out
            // because it was not chosen, and the new device has taken its place.
            present = {{"ttyUSB0", later.Slave(), "", "", ""}};
            form.PortList->showPopup();
            form.PortList->hidePopup();
            QCOMPARE(Items(form.PortList).mid(9), QStringList({"ttyACM0", "ttyUSB0"}));  // the chosen one stays
            QCOMPARE(form.PortList->currentIndex(), 9);
            form.show();
            form.close();
        }
        // The path is stored because positions from 9 on depend on what is plugged in at the time.
        QCOMPARE(StoredPort().toString(), peer.Slave());
        // This window is told of no devices, so the entry can come only from the stored path; it
        // shows the last part of that path instead of the name ttyACM0.
        TMainWindow again([] { return std::vector<TSerialDevice>{}; });
        QCOMPARE(again.PortList->currentText(), QFileInfo(peer.Slave()).fileName());
        QVERIFY(again.PortOpen());
        QCOMPARE(answer.Count(), 1);
    }

    void closeBoxStoresTheChoiceAndSchliessenDoesNot() {
        TPtyPeer peer;
        MapPort(2, peer.Slave());
        // A known value to start from: if it is still there after the first block, nothing was
        // written.
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "0");
        {
            // Built with the default device source, so the machine's own ports may be listed too;
            // they follow COM8 and leave index 2 alone.
            TMainWindow form;
            form.show();
            ChoosePort(form, 2);
            ClickSchliessen(form);
            // "Schließen" ends the message loop but does not close the window, so the step that
            // stores the choice is not reached.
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
        // The same choice as in the first block, but closing the window itself stores it.
        QCOMPARE(StoredPort().toString(), QStringLiteral("2"));
    }

    void receivedBytesReachTheEngineUntilTermination() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        TMainWindow form;
        // The length is given because the data holds a zero byte: four bytes, six characters and
        // the closing zero make 11.
        const QByteArray productData = Frame({Pid::ProductData, std::string("\x23\x01\x2c\x01GPS 12\0", 11)});
        // An acknowledgement carries the identifier of the packet it answers, followed by a zero
        // byte.
        const QByteArray ack = Frame({Pid::Ack, std::string{char(Pid::ProductData), '\0'}});

        QVERIFY(form.PortOpen());
        QVERIFY(peer.Write(productData));
        QCOMPARE(peer.Read(ack.size()), ack);  // the engine acknowledges what it was given

        // The port closes with the program; a terminal's echo may still come back, an answer not.
        ClickSchliessen(form);
        QVERIFY(peer.Write(productData));
        // Leaves time for an answer to arrive, as the next check is about one that must not come.
        QTest::qWait(300);
        // Looks only for the acknowledgement, since the bytes just written may come back as the
        // terminal's echo.
        QVERIFY(!peer.ReadAvailable().contains(ack));
    }

    // An adapter pulled while nothing runs: the window says so, and the choice is kept.
    void vanishedPortIsReportedAndStaysChosen() {
        TPtyPeer peer;
        MapPort(2, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "2");
        TErrorBox seen;
        TModalAnswer answer(ReadErrorBox(seen));
        TMainWindow form;
        form.show();
        QVERIFY(form.PortOpen());
        // Closing the peer's end makes the open line fail, as a pulled adapter would. No button is
        // pressed; the window has to notice by itself while events are processed.
        peer.Close();
        QTRY_VERIFY(answer.Seen());
        // Only the beginning is compared, because the reason after the colon is not fixed here.
        QVERIFY2(seen.Text.startsWith("Die Verbindung zu COM2 (" + peer.Slave() + ") ist verloren: "),
                 qPrintable(seen.Text));
        QCOMPARE(form.PortList->currentIndex(), 2);
        QVERIFY(!form.PortOpen());
        QVERIFY(!form.DownloadButton->isEnabled());
        form.close();
        QCOMPARE(StoredPort().toString(), QStringLiteral("2"));
    }

    void keyboard() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        TUrlCatcher catcher;
        TMainWindow form(NoDevices);
        form.show();
        QApplication::setActiveWindow(&form);
        // Shortcuts reach only the active window, so the key presses below have to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), form.PortList);
        form.WebSiteButton->setFocus();
        QTest::keyClick(form.WebSiteButton, Qt::Key_Return);
        QCOMPARE(catcher.Opened.size(), 1);
        // Alt+U comes from the "&Update" caption, so a changed caption can break this step.
        QTest::keyClick(&form, Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(catcher.Opened.size(), 2);  // a shortcut clicks a little later

        // Enter on a focused transfer button starts it: here the file dialog, which is cancelled.
        ChoosePort(form, 1);
        QList<QFileDialog*> asked;
        // Notes which dialog was about to open and returns an empty name, which counts as
        // cancelling; no real file dialog blocks the test.
        form.FileNameProvider = [&](QFileDialog& dialog) {
            asked << &dialog;
            return QString();
        };
        form.DownloadButton->setFocus();
        QTest::keyClick(form.DownloadButton, Qt::Key_Enter);
        // Alt+A belongs to "Daten &auf GPS", the upload, so the save dialog of the download comes
        // first in the list and the open dialog second.
        QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(asked, QList<QFileDialog*>({form.SaveDialog, form.OpenDialog}));
    }

    void webSiteButton() {
        // Without the catcher the clicks would go to the browser of the machine.
        TUrlCatcher catcher;
        {
            TMainWindow form;
            QTest::mouseClick(form.WebSiteButton, Qt::LeftButton);
        }
        // The first window used the built-in address; the one built after this line has to take
        // the address from the settings.
        QuillonSettings().setValue(QStringLiteral("Web/Site"), "https://maps.example.org/update");
        {
            TMainWindow form;
            QTest::mouseClick(form.WebSiteButton, Qt::LeftButton);
        }
        QCOMPARE(catcher.Opened,
                 QList<QUrl>({QUrl("https://www.example.com/quillon/"), QUrl("https://maps.example.org/update")}));
    }

    // The platform here opens no browser, as a machine without one would not.
    void webSiteButtonWithoutBrowser() {
        TMainWindow form;
        TErrorBox seen;
        TModalAnswer box([&seen](QWidget* widget) {
            auto* shown = qobject_cast<QMessageBox*>(widget);
            QVERIFY(shown);
            seen = {shown->windowTitle(), shown->text(), shown->icon()};
            // Return presses the default button, so this also shows that the box can be dismissed
            // from the keyboard.
            QTest::keyClick(shown, Qt::Key_Return);
        });
        QTest::mouseClick(form.WebSiteButton, Qt::LeftButton);
        QCOMPARE(seen.Text, QStringLiteral("Es lässt sich kein Browser starten. Öffnen Sie bitte "
                                           "https://www.example.com/quillon/ selbst."));
    }

    void helpTextGrowsWithTheWindow() {
        TMainWindow form(NoDevices);
        form.show();
        form.resize(800, 500);
        // The window grew by 247 by 273 pixels, and both text and list grow by the same: 345 + 247
        // = 592 and 211 + 273 = 484. A margin of 8 is left at the right and the bottom.
        QCOMPARE(form.HelpText->geometry(), QRect(200, 8, 592, 484));
        QCOMPARE(form.ReceivedList->geometry(), QRect(200, 8, 552, 476));
        form.resize(100, 100);
        // The smaller size is refused, since the window does not go below its minimum.
        QCOMPARE(form.size(), QSize(553, 227));
    }

    void fileDialogsAndCancelling() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QByteArray home = qgetenv("HOME");
        // HOME is changed only while the window is built, which is when the starting folder is
        // worked out, and put back at once for the tests that follow.
        qputenv("HOME", Work.path().toUtf8());
        QDir(Work.path()).mkpath(QStringLiteral("Kartex/Overlay"));
        // The remembered folder does not exist, so the dialogs have to fall back to Kartex/Overlay
        // in the home directory, created just above.
        QuillonSettings().setValue(QStringLiteral("Files/Folder"), Work.filePath("removed since"));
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
        // The list compares pointers, which shows that each button opened its own dialog and in
        // the order of the clicks.
        QCOMPARE(asked, QList<QFileDialog*>({form.SaveDialog, form.OpenDialog}));
        QVERIFY(form.isVisible());
        QVERIFY(form.PortOpen());
        QCOMPARE(peer.Read(1), QByteArray());  // nothing sent to the receiver

        QCOMPARE(form.SaveDialog->windowTitle(), QStringLiteral("Overlay speichern"));
        QCOMPARE(form.OpenDialog->windowTitle(), QStringLiteral("Overlay auswählen"));
        for (QFileDialog* dialog : {form.SaveDialog, form.OpenDialog}) {
            QCOMPARE(dialog->nameFilters(), QStringList({"Overlay (*.OVL)", "GPX-Dateien (*.gpx)"}));
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("OVL"));
            QCOMPARE(dialog->directory().absolutePath(), QDir(Work.path()).filePath("Kartex/Overlay"));
        }
        QCOMPARE(form.SaveDialog->acceptMode(), QFileDialog::AcceptSave);
        // The dialog still asks before an existing file is overwritten.
        QVERIFY(!form.SaveDialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(form.OpenDialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(form.OpenDialog->fileMode(), QFileDialog::ExistingFile);
    }

    // A file that cannot be sent, and one whose missing coordinates the user declines (Enter: the
    // question's default) to send as -999: nothing goes out, and the window stays open.
    void uploadThatSendsNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");  // %1: the file
        // The comma makes the number unreadable, so this file ends in an error and not in a
        // question.
        QTest::newRow("decimal comma")
            << QByteArray("[Symbol 1]\r\nTyp=6\r\nXKoord=8,5\r\nYKoord=50.0\r\n[Overlay]\r\nSymbols=1\r\n")
            << int(QMessageBox::Critical)
            << QStringLiteral("Fehler in der Datei „%1“: '8,5' is not a valid floating point value");
        // Symbol 1 lacks one of its two coordinates, and Symbol 2 announces two points but has
        // neither; the question has to name both symbols.
        QTest::newRow("missing coordinates declined")
            << QByteArray(
                   "[Symbol 1]\r\nTyp=6\r\nXKoord=8.5\r\n[Symbol 2]\r\nTyp=3\r\nPunkte=2\r\n[Overlay]\r\nSymbols=2\r\n")
            << int(QMessageBox::Warning)
            << QStringLiteral(
                   "In %1 fehlen Koordinaten; an ihrer Stelle würde -999 gesendet:\n"
                   "Symbol 1 hat kein XKoord oder YKoord\n"
                   "Symbol 2: Punkte 0, 1 von Punkte=2 fehlen\n\nTrotzdem senden?");
    }

    void uploadThatSendsNothing() {
        QFETCH(QByteArray, content);
        QFETCH(int, icon);
        QFETCH(QString, text);
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("nothing.OVL");
        QFile file(overlay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TErrorBox seen;
        // One handler serves both rows: Return presses OK on the error, and on the question it
        // presses the default, which declines.
        TModalAnswer box([&seen](QWidget* widget) {
            auto* shown = qobject_cast<QMessageBox*>(widget);
            QVERIFY(shown);
            seen = {shown->windowTitle(), shown->text(), shown->icon()};
            QTest::keyClick(shown, Qt::Key_Return);
        });
        QTest::mouseClick(form.UploadButton, Qt::LeftButton);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QCOMPARE(int(seen.Icon), icon);
        QCOMPARE(seen.Text, text.arg(overlay));
        QVERIFY(form.isVisible());
        QCOMPARE(peer.Read(1), QByteArray());

        // The next dialog starts where this one ended, in the next run too.
        QCOMPARE(form.SaveDialog->directory().absolutePath(), Work.path());
        // The first window is still open here, so the folder must have been stored with the upload
        // and not only on closing.
        const TMainWindow next;
        QCOMPARE(next.OpenDialog->directory().absolutePath(), Work.path());
    }

    // No receiver answers: one cancel ends the whole download, the user is told that it was
    // cancelled and nothing was received, the file stays as it was, and the window stays open
    // for another try.
    void downloadCancelledEndsTheWholeRun() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("empty.OVL");
        QFile old(overlay);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Known old content, long enough that a file emptied or partly overwritten would show in
        // the comparison below.
        old.write(QByteArray(5000, 'x'));
        old.close();

        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TErrorBox seen;
        // Escape goes to the status dialog and the closing message is read, which makes the two
        // boxes counted below.
        TModalAnswer answers(StatusOrErrorBox(seen, PressEsc), 4, nullptr, 3000);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QTest::qWait(500);  // no further status dialog comes
        QCOMPARE(answers.Count(), 2);
        QCOMPARE(seen.Text, QStringLiteral("Die Übertragung wurde abgebrochen.\n\n"
                                           "Vom GPS wurden keine Daten empfangen. %1 bleibt unverändert.")
                                .arg(overlay));
        QCOMPARE(FileBytes(overlay), QByteArray(5000, 'x'));
        // The pattern also catches names that begin like the file, so a temporary file left beside
        // it would fail the test.
        QCOMPARE(QDir(Work.path()).entryList({"empty.OVL*"}), QStringList({"empty.OVL"}));
        QVERIFY(form.isVisible());
        // Compares only the beginning, because the request may have been repeated while nobody
        // answered.
        QVERIFY(peer.ReadAvailable().startsWith(ProductRequestFrame()));
    }

    // A silent receiver: the German question comes once per run. After OK the program tries on
    // without asking again until the status dialog's Abbrechen; the question's Abbrechen ends
    // the whole run at once. A file that never existed is not said to stay unchanged.
    void silentReceiverIsAskedOncePerRun_data() {
        QTest::addColumn<bool>("keepTrying");
        QTest::newRow("OK, then Abbrechen in the status dialog") << true;
        QTest::newRow("Abbrechen in the question") << false;
    }

    void silentReceiverIsAskedOncePerRun() {
        QFETCH(bool, keepTrying);
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("never.OVL");
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        QList<TErrorBox> questions;
        TErrorBox end;
        // Lets only one status dialog get the delayed cancel, even if more of them open after the
        // question.
        bool cancelPlanned = false;
        TModalAnswer answers(
            [&](QWidget* modal) {
                // Status dialogs are left open, so the transfer goes on behind them. Those that
                // come before the question get no timer; the first one after it is cancelled six
                // seconds later.
                if (auto* status = qobject_cast<TTransferStatusDialog*>(modal)) {
                    // Long enough for the engine to find the receiver silent twice more.
                    if (!questions.isEmpty() && !cancelPlanned) QTimer::singleShot(6000, status, &QDialog::reject);
                    cancelPlanned = cancelPlanned || !questions.isEmpty();
                    return;
                }
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                // A Cancel button marks the question; the closing message has only OK. Both are
                // message boxes, so the type alone cannot tell them apart.
                if (box->button(QMessageBox::Cancel)) {
                    questions << TErrorBox{box->windowTitle(), box->text(), box->icon()};
                    QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("&Abbrechen"));
                    box->button(keepTrying ? QMessageBox::Ok : QMessageBox::Cancel)->click();
                } else {
                    end = {box->windowTitle(), box->text(), box->icon()};
                    box->button(QMessageBox::Ok)->click();
                }
            },
            20, nullptr, 20000);
        // The click returns only when the whole run is over, so the values below are final.
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        // A second question during the six seconds of further silence would raise this to 2.
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].Caption, QStringLiteral("Quillon"));
        QCOMPARE(questions[0].Text, QStringLiteral("Garmin Initialisierung Timeout\n"
                                                   "Bitte stellen Sie Ihr GPS auf GARMIN Protokoll und klicken OK"));
        QCOMPARE(end.Text, QStringLiteral("Die Übertragung wurde abgebrochen.\n\n"
                                          "Vom GPS wurden keine Daten empfangen. %1 wurde nicht angelegt.")
                               .arg(overlay));
        QVERIFY(!QFile::exists(overlay));
        QVERIFY(form.isVisible());
    }

    void downloadFailures_data() {
        QTest::addColumn<QString>("file");
        // How many status dialogs are cancelled before the message comes. It is 0 for a missing
        // folder, since the file fails before a transfer starts.
        QTest::addColumn<int>("cancels");
        QTest::addColumn<QString>("message");
        const QString missing = Work.filePath("no/such/folder/x.OVL");
        QTest::newRow("folder missing") << missing << 0
                                        << "Die Datei „" + missing +
                                               "“ kann nicht angelegt werden: " + SystemReason(ENOENT);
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
        // The closing message is added to the cancelled dialogs, so a row with 0 allows for a
        // single box.
        TModalAnswer answers(StatusOrErrorBox(seen, PressEsc), cancels + 1);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QCOMPARE(answers.Count(), cancels + 1);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        QCOMPARE(seen.Text, message);
        QVERIFY(form.isVisible());
    }

    // [Debug] Trace names a file that cannot be written: the error box names it with the reason,
    // nothing goes to the receiver, and the window stays open.
    void traceThatCannotBeWrittenStartsNothing() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString trace = Work.filePath("no/such/folder/trace.txt");
        QuillonSettings().setValue(QStringLiteral("Debug/Trace"), trace);
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return Work.filePath("traced.OVL"); };
        TErrorBox seen;
        TModalAnswer answers(ReadErrorBox(seen));
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        // Taken out before the comparisons, because the first one that fails leaves the function.
        QSettings settings = QuillonSettings();
        settings.remove(QStringLiteral("Debug/Trace"));
        QCOMPARE(answers.Count(), 1);
        QCOMPARE(seen.Text, "Die Datei „" + trace + "“ kann nicht angelegt werden: " + SystemReason(ENOENT));
        QVERIFY(form.isVisible());
        // The trace file is opened before the port is used, so not even the first request has gone
        // out.
        QCOMPARE(peer.Read(1), QByteArray());
    }

    // A USB adapter pulled during a download: the transfer ends at once with the reason, nothing
    // having arrived the file is not made (as with quillon-cli), and the window stays open.
    void portVanishingDuringADownload() {
        TPtyPeer peer;
        MapPort(1, peer.Slave());
        QuillonSettings().setValue(QStringLiteral("COM/PORT"), "1");
        const QString overlay = Work.filePath("lost.OVL");
        TMainWindow form;
        form.show();
        form.FileNameProvider = [&](QFileDialog&) { return overlay; };
        TErrorBox seen;
        // The line is cut from inside the status dialog's handler, which makes sure that the
        // download has begun by then.
        TModalAnswer answers(StatusOrErrorBox(seen, [&](QWidget*) { peer.Close(); }), 2);
        QTest::mouseClick(form.DownloadButton, Qt::LeftButton);
        QCOMPARE(answers.Count(), 2);
        QCOMPARE(seen.Caption, QStringLiteral("Quillon"));
        // The reason depends on the system, so only the device name and the note that nothing
        // arrived are looked for.
        QVERIFY2(seen.Text.contains(peer.Slave()), qPrintable(seen.Text));
        QVERIFY2(seen.Text.contains(QStringLiteral("keine Daten empfangen")), qPrintable(seen.Text));
        QVERIFY(form.isVisible());
        QCOMPARE(form.PortList->currentIndex(), 1);
        // The entry stays selected, but the buttons follow the lost line and not the selection.
        QVERIFY(!form.DownloadButton->isEnabled());
        QVERIFY(!QFile::exists(overlay));
    }
};

// Names no language, unlike the English test; the texts compared in this class are the German
// ones.
QUILLON_WIDGET_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
