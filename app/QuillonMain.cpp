/*
 * Builds the main window and connects the serial port to the Garmin engine: bytes announced by
 * ComPort go to FGarmin, and what FGarmin sends goes back out through ComPort. The signal handlers
 * run inside RunGuarded, except ComPortLost, which is connected directly. A lost port and a failed
 * overlay write both end up in AbortTransfer, which stores the reason in FAbortMessage; the
 * transfer code turns it into an exception with ThrowIfAborted. The controls have to exist before
 * FormCreate runs, because it selects the remembered port and may open it.
 */
#include "app/QuillonMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>
#include <QUrl>

#include "app/BitButton.h"
#include "app/ButtonGlyphs.h"
#include "app/HelpText.h"
#include "app/OverlayFolder.h"
#include "app/RememberedSettings.h"
#include "app/SlotGuard.h"
#include "garmin/QuillonError.h"
#include "garmin/ui/ErrorBox.h"
#include "garmin/ui/FormFont.h"
#include "port/ComPort.h"

namespace {

constexpr int PortBaud = 9600;
constexpr int GarminTimerInterval = 1000;

// Left edge and size are shared, so only the top varies. Tops of 48, 80, 112 and 144 with a height
// of 25 leave 7 pixels between buttons.
TBitButton* MakeButton(const QString& caption, TButtonGlyph glyph, int top, QWidget* parent) {
    auto* button = new TBitButton(caption, parent);
    const QPixmap picture = ButtonGlyph(glyph);
    button->SetGlyph(picture, DisabledGlyph(picture));
    button->setGeometry(8, top, 185, 25);
    return button;
}

// value(0) gives an empty string for an empty selection, which callers treat like a cancelled
// dialog.
QString ShowFileDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FileNameProvider(ShowFileDialog) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle);
    setFont(FormFont());
    // The Memo sets the measure: 200 + 345 = 545 wide and 8 + 169 = 177 high, plus a margin of 8
    // each way. A wider Memo needs a wider window.
    setFixedSize(553, 185);
    // Needs the final size, since rect().center() is half of it.
    move(screen()->availableGeometry().center() - rect().center());
    CreateControls();
    CreateFileDialogs();
    SetTabOrder();
    // Guarded, so that a failure while starting up is shown in a box and the window still appears.
    RunGuarded(this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    Label1 = new QLabel(QStringLiteral("Com Anschluß"), this);
    Label1->move(16, 20);
    Label1->adjustSize();

    PortCombo = new QComboBox(this);
    PortCombo->setObjectName(QStringLiteral("PortCombo"));
    PortCombo->setGeometry(96, 16, 97, 21);
    PortCombo->addItem(QStringLiteral("None"));
    // "None" sits at index 0, so an entry's index equals its COM number. PortComboChange passes
    // the index on as the number; inserting or sorting entries would open the wrong port.
    for (int n = 1; n <= 8; ++n) PortCombo->addItem(QStringLiteral("COM%1").arg(n));
    PortCombo->setMaxVisibleItems(9);
    // activated fires for a choice by the user, not for setCurrentIndex. That keeps the fallback
    // to "None" from calling PortComboChange again, but code that sets the index must update port
    // and buttons itself.
    connect(PortCombo, &QComboBox::activated, this, [this] { RunGuarded(this, [this] { PortComboChange(); }); });

    WPListView = new QTreeWidget(this);
    WPListView->setObjectName(QStringLiteral("WPListView"));
    WPListView->setGeometry(200, 8, 305, 161);
    WPListView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Comment")});
    WPListView->setColumnWidth(1, 100);
    WPListView->setRootIsDecorated(false);
    WPListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list covers the same area as the Memo, so it stays hidden; AddListRow fills it all the
    // same.
    WPListView->setVisible(false);

    UploadButton = MakeButton(QStringLiteral("Daten auf GPS überspielen"), TButtonGlyph::Upload, 48, this);
    UploadButton->setObjectName(QStringLiteral("UploadButton"));
    UploadButton->setEnabled(false);
    connect(UploadButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { UploadButtonClick(); }); });

    DownloadButton = MakeButton(QStringLiteral("Daten von GPS herunterladen"), TButtonGlyph::Download, 80, this);
    DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
    DownloadButton->setEnabled(false);
    connect(DownloadButton, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { DownloadButtonClick(); }); });

    HelpButton = MakeButton(QStringLiteral("Update/Routenplanung"), TButtonGlyph::WebSite, 112, this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->SetSpacing(7);
    connect(HelpButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { HelpButtonClick(); }); });

    CloseButton = MakeButton(QStringLiteral("Schließen"), TButtonGlyph::Close, 144, this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->SetSpacing(5);
    connect(CloseButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { CloseButtonClick(); }); });

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(200, 8, 345, 169);
    Memo->setReadOnly(true);
    // Lets the Tab key move on from the text, so keyboard users are not caught in it.
    Memo->setTabChangesFocus(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText(HelpText());

    ComPort = new TComPort(this);
    // count is copied into the inner lambda, which runs before the slot returns.
    connect(ComPort, &TComPort::TriggerAvail, this,
            [this](int count) { RunGuarded(this, [this, count] { ComPortTriggerAvail(count); }); });
    connect(ComPort, &TComPort::PortLost, this, &TForm1::ComPortLost);
}

void TForm1::CreateFileDialogs() {
    const QString filter = QStringLiteral("Overlay (*.OVL)");
    const QString folder = OverlayStartFolder();

    OpenDialog = new QFileDialog(this, QStringLiteral("Overlay auswählen"), folder, filter);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setDefaultSuffix(QStringLiteral("OVL"));

    SaveDialog = new QFileDialog(this, QStringLiteral("Overlay speichern"), folder, filter);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets one: "tour" comes back as "tour.OVL".
    SaveDialog->setDefaultSuffix(QStringLiteral("OVL"));
    // Keeps the question before an existing file is replaced; the download code does not ask
    // again.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
}

void TForm1::SetTabOrder() {
    QWidget* const order[] = {PortCombo, WPListView, UploadButton, DownloadButton, HelpButton, CloseButton, Memo};
    // setTabOrder links two widgets at a time, so the seven controls take six calls, each starting
    // where the last one ended.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    PortCombo->setFocus();
}

void TForm1::FormCreate() {
    // The engine and its handlers are set before PortComboChange can open the port, so the first
    // bytes already find a receiver.
    FGarmin = std::make_unique<TGarmin>(FUi);
    FGarmin->OnTx = [this](TGarmin&, const std::string& data) { GarminTx(data); };
    FGarmin->OnRxWaypoint = [this](TGarmin&, const TGarminWaypoint& waypoint) { GarminRxWaypoint(waypoint); };
    FGarmin->OnRxRoute = [this](TGarmin&, const TGarminRoute& route) { GarminRxRoute(route); };
    FGarmin->OnRxTrack = [this](TGarmin&, const TGarminTrack& track) { GarminRxTrack(track); };
    FGarminTimer.setInterval(GarminTimerInterval);
    connect(&FGarminTimer, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { GarminTimerTick(); }); });
    FGarminTimer.start();

    const int index = ReadRememberedPort();
    // The stored index may not fit the list. With nine entries, 8 selects COM8, while 9 or a
    // negative value gives -1, an empty selection that PortComboChange treats like "None".
    PortCombo->setCurrentIndex(index >= 0 && index < PortCombo->count() ? index : -1);
    // Called by hand, because setCurrentIndex does not emit activated.
    PortComboChange();
}

// A port that cannot be opened is not reported: the choice falls back to "None".
void TForm1::PortComboChange() {
    const int index = PortCombo->currentIndex();
    // Covers "None" (0) and no selection (-1).
    if (index <= 0) {
        ComPort->SetOpen(false);
    } else {
        try {
            // Number and speed are set before the port is opened. Index 3 means COM3.
            ComPort->SetComNumber(index);
            ComPort->SetBaud(PortBaud);
            ComPort->SetOpen(true);
        } catch (const TQuillonError&) {
            // Closes whatever the failed attempt left. Errors of other types pass on to RunGuarded
            // and skip the button update below.
            ComPort->SetOpen(false);
            PortCombo->setCurrentIndex(0);
        }
    }
    // The buttons follow the real state of the port, not the chosen entry.
    UploadButton->setEnabled(ComPort->Open());
    DownloadButton->setEnabled(ComPort->Open());
}

void TForm1::ComPortTriggerAvail(int count) {
    // The block is fetched before the check, so bytes are taken from the port even when they are
    // then dropped.
    const std::string bytes = ComPort->GetBlock(count);
    if (!FTerminated && FGarmin) FGarmin->ReceiveData(bytes);
}

// The port vanished (a USB adapter pulled): the choice falls back to "None", and a running
// transfer ends at once with the reason instead of waiting for an answer that cannot come.
void TForm1::ComPortLost(const QString& message) {
    // Does not run PortComboChange, hence the two buttons are switched off here.
    PortCombo->setCurrentIndex(0);
    UploadButton->setEnabled(false);
    DownloadButton->setEnabled(false);
    AbortTransfer(message);
}

void TForm1::GarminTx(const std::string& data) { ComPort->PutBlock(data); }

void TForm1::GarminTimerTick() {
    if (FGarmin) FGarmin->TimerTick();
}

void TForm1::HelpButtonClick() { QDesktopServices::openUrl(QUrl(WebSiteAddress())); }

// Ends the program without closing the window, so the port choice of this run is not stored.
void TForm1::CloseButtonClick() {
    // exit only asks the event loop to return, so slots may still run afterwards. The flag makes
    // ComPortTriggerAvail drop bytes that arrive in that time.
    FTerminated = true;
    QCoreApplication::exit(0);
}

// The window closes right after a transfer; the acknowledgement of its last packet goes first.
void TForm1::closeEvent(QCloseEvent* event) {
    ComPort->Flush();
    FormClose();
    event->accept();
}

// After a failed opening or a lost port the index is 0, so the next start begins with "None".
void TForm1::FormClose() { StoreRememberedPort(PortCombo->currentIndex()); }

// Does not throw, as it is also called from inside the engine's callbacks; the exception follows
// in ThrowIfAborted once the engine call has returned. The message must not be empty, because an
// empty one counts as no abort.
void TForm1::AbortTransfer(const QString& message) {
    // The first reason wins: a write error that follows a lost port does not replace its message.
    if (FAbortMessage.isEmpty()) FAbortMessage = message;
    FUi.CancelTransfer();
}

void TForm1::ThrowIfAborted() const {
    if (!FAbortMessage.isEmpty()) throw TQuillonError(FAbortMessage.toStdString());
}

// Without a provider the answer is empty, the same as a cancelled dialog.
QString TForm1::AskFileName(QFileDialog& dialog) { return FileNameProvider ? FileNameProvider(dialog) : QString(); }
