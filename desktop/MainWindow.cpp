#include "desktop/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "desktop/ButtonGlyphs.h"
#include "desktop/ErrorBox.h"
#include "desktop/GlyphButton.h"
#include "desktop/HelpText.h"
#include "desktop/OverlayFolder.h"
#include "desktop/RememberedSettings.h"
#include "desktop/SlotGuard.h"
#include "desktop/WindowFont.h"
#include "host/Windows1252.h"
#include "session/qt/ReceiverHosts.h"

namespace {

TGlyphButton* MakeButton(const QString& caption, TButtonGlyph glyph, int top, QWidget* parent) {
    auto* button = new TGlyphButton(caption, parent);
    const QPixmap picture = ButtonGlyph(glyph);
    button->SetGlyph(picture, DisabledGlyph(picture));
    button->setGeometry(8, top, 185, 25);
    return button;
}

QString ShowFileDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

const QSize FileDialogSize(760, 460);
const QSize MainWindowSize(553, 205);
const QSize HelpTextSize(345, 189);
const QSize ReceivedListSize(305, 181);

// The size, type and date columns as wide as what they show; the name takes the rest.
void FitColumns(QFileDialog* dialog) {
    auto* view = dialog->findChild<QTreeView*>();
    if (!view) return;  // a dialog of the platform's own
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

TMainWindow::TMainWindow(TPortList::TDeviceLister devices, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      FileNameProvider(ShowFileDialog) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(ApplicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/quillon.svg")));
    setFont(WindowFont());
    setMinimumSize(MainWindowSize);
    resize(MainWindowSize);
    move(screen()->availableGeometry().center() - rect().center());
    CreateControls(std::move(devices));
    CreateFileDialogs();
    SetTabOrder();
    RunGuarded(this, [this] { StartEngine(); });
}

TMainWindow::~TMainWindow() = default;

QString TMainWindow::OverlayFilter() { return tr("Overlay (*.OVL)"); }

QString TMainWindow::GpxFilter() { return tr("GPX files (*.gpx)"); }

void TMainWindow::CreateControls(TPortList::TDeviceLister devices) {
    PortLabel = new QLabel(tr("P&ort"), this);
    PortLabel->move(16, 20);
    PortLabel->adjustSize();

    PortList = new TPortList(std::move(devices), this);
    PortList->setObjectName(QStringLiteral("PortList"));
    PortList->setGeometry(96, 16, 97, 21);
    PortList->setMaxVisibleItems(9);
    PortLabel->setBuddy(PortList);
    connect(PortList, &QComboBox::activated, this, [this] { RunGuarded(this, [this] { OpenChosenPort(); }); });

    ReceivedList = new QTreeWidget(this);
    ReceivedList->setObjectName(QStringLiteral("ReceivedList"));
    ReceivedList->setGeometry(QRect(QPoint(200, 8), ReceivedListSize));
    ReceivedList->setHeaderLabels({tr("Name"), tr("Comment")});
    ReceivedList->setColumnWidth(1, 100);
    ReceivedList->setRootIsDecorated(false);
    ReceivedList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReceivedList->setVisible(false);

    UploadButton = MakeButton(tr("&Upload data to GPS"), TButtonGlyph::Upload, 48, this);
    UploadButton->setObjectName(QStringLiteral("UploadButton"));
    UploadButton->setEnabled(false);
    connect(UploadButton, &QPushButton::clicked, this, [this] { RunTransfer(&TMainWindow::Upload); });

    DownloadButton = MakeButton(tr("&Download data from GPS"), TButtonGlyph::Download, 80, this);
    DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
    DownloadButton->setEnabled(false);
    connect(DownloadButton, &QPushButton::clicked, this, [this] { RunTransfer(&TMainWindow::Download); });

    WebSiteButton = MakeButton(tr("Update/&Route planning"), TButtonGlyph::WebSite, 112, this);
    WebSiteButton->setObjectName(QStringLiteral("WebSiteButton"));
    WebSiteButton->SetSpacing(7);
    connect(WebSiteButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { OpenWebSite(); }); });

    CloseButton = MakeButton(tr("&Close"), TButtonGlyph::Close, 144, this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->SetSpacing(5);
    connect(CloseButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Quit(); }); });

    // Seen before every upload, and kept for the next run as soon as it changes.
    PolylinesAsTracks = new QCheckBox(tr("Send polylines as &tracks"), this);
    PolylinesAsTracks->setObjectName(QStringLiteral("PolylinesAsTracks"));
    PolylinesAsTracks->setGeometry(10, 176, 183, 21);
    PolylinesAsTracks->setChecked(ReadPolylinesAsTracks());
    connect(PolylinesAsTracks, &QCheckBox::toggled, this, [](bool checked) { StorePolylinesAsTracks(checked); });

    HelpText = new QPlainTextEdit(this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setGeometry(QRect(QPoint(200, 8), HelpTextSize));
    HelpText->setReadOnly(true);
    HelpText->setTabChangesFocus(true);
    HelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HelpText->setPlainText(MainWindowHelpText());
}

void TMainWindow::CreateFileDialogs() {
    const QString filter = OverlayFilter() + QStringLiteral(";;") + GpxFilter();
    const QString folder = OverlayStartFolder();

    OpenDialog = new QFileDialog(this, tr("Choose overlay"), folder, filter);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setDefaultSuffix(QStringLiteral("OVL"));

    SaveDialog = new QFileDialog(this, tr("Save overlay"), folder, filter);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setDefaultSuffix(QStringLiteral("OVL"));
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    for (QFileDialog* dialog : {OpenDialog, SaveDialog}) {
        dialog->resize(FileDialogSize);
        FitColumns(dialog);
    }
    // A name typed without an extension gets the one of the chosen type.
    connect(SaveDialog, &QFileDialog::filterSelected, SaveDialog, [this](const QString& chosen) {
        SaveDialog->setDefaultSuffix(chosen == GpxFilter() ? QStringLiteral("gpx") : QStringLiteral("OVL"));
    });
}

void TMainWindow::SetTabOrder() {
    QWidget* const order[] = {PortList,      ReceivedList, UploadButton,      DownloadButton,
                              WebSiteButton, CloseButton,  PolylinesAsTracks, HelpText};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    PortList->setFocus();
}

// A remembered port that cannot be opened is reported once the window shows.
void TMainWindow::StartEngine() {
    Operation.OnListRow = [this](const QString& first, const QString& second) { AddListRow(first, second); };
    PortList->Select(ReadRememberedPort());
    try {
        OpenChosenPort();
    } catch (const std::exception&) {
        QTimer::singleShot(0, this, [this, failure = std::current_exception()] {
            RunGuarded(this, [&] { std::rethrow_exception(failure); });
        });
    }
}

// A port that cannot be opened stays chosen, closed: the failure says why, and choosing it again
// tries again.
void TMainWindow::OpenChosenPort() {
    Session.reset();
    Receiver = MakeReceiverHost({PortList->ComNumber(), PortList->DeviceLocation()}, Operation);
    EnableTransfers();
    if (!Receiver) return;
    connect(Receiver.get(), &TReceiverHost::Lost, this, &TMainWindow::PortLost);
    Receiver->SetLineRate(ReadLineRate());
    Session = std::make_unique<TTransferSession>(Receiver->Receiver(), Operation);
    Receiver->Open();
    EnableTransfers();
}

void TMainWindow::EnableTransfers() {
    UploadButton->setEnabled(PortOpen());
    DownloadButton->setEnabled(PortOpen());
}

// The port vanished (a USB adapter pulled). It stays chosen; a running transfer ends at once
// and reports the reason with its result, otherwise the window reports it.
void TMainWindow::PortLost(const QString& message) {
    EnableTransfers();
    if (Transferring) return;
    QTimer::singleShot(0, this, [this, message] { ShowErrorBox(this, message); });
}

void TMainWindow::RunTransfer(void (TMainWindow::*transfer)()) {
    const QScopedValueRollback<bool> running(Transferring, true);
    RunGuarded(this, [this, transfer] { (this->*transfer)(); });
}

// A trace that cannot be written stops the transfer before it starts.
void TMainWindow::StartTrace() {
    Receiver->StopTrace();
    if (const QString file = TraceFileName(); !file.isEmpty())
        Receiver->StartTrace(QFile::encodeName(file).toStdString());
}

// Cancel stops the whole run; the dialog comes back while what must follow a stop is done
// (the line back at 9600), and closes once the run says it finished.
const TSessionResult& TMainWindow::WaitForRun() {
    Session->OnFinished = [this](const TSessionResult&) { Operation.Status.done(QDialog::Accepted); };
    while (Session->Running())
        if (!Operation.Status.Execute())
            Session->Stop(TStopReason::Cancelled, ToWindows1252(tr("The transfer was cancelled.")));
    Session->OnFinished = nullptr;
    Receiver->StopTrace();
    return Session->Result();
}

void TMainWindow::OpenWebSite() {
    const QString address = WebSiteAddress();
    if (!QDesktopServices::openUrl(QUrl(address)))
        ShowErrorBox(this, tr("No browser can be started. Please open %1 yourself.").arg(address));
}

// The help text and the list of received records take what the window gains.
void TMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize gained = size() - MainWindowSize;
    HelpText->resize(HelpTextSize + gained);
    ReceivedList->resize(ReceivedListSize + gained);
}

// Ends the program without closing the window, so the port choice of this run is not stored.
void TMainWindow::Quit() {
    ClosedByButton = true;
    Session.reset();  // whatever the receiver still sends goes unanswered
    Receiver.reset();
    QCoreApplication::exit(0);
}

// The window closes right after a transfer; the acknowledgement of its last packet goes first.
void TMainWindow::closeEvent(QCloseEvent* event) {
    if (Receiver) Receiver->Flush();
    StorePortChoice();
    event->accept();
}

void TMainWindow::StorePortChoice() { StoreRememberedPort(PortList->Choice()); }

// The next dialog, in this run or the next, starts where this one ended.
QString TMainWindow::AskFileName(QFileDialog& dialog) {
    const QString fileName = FileNameProvider ? FileNameProvider(dialog) : QString();
    if (fileName.isEmpty()) return fileName;
    const QString folder = QFileInfo(fileName).absolutePath();
    StoreLastFolder(folder);
    for (QFileDialog* each : {OpenDialog, SaveDialog}) each->setDirectory(folder);
    return fileName;
}
