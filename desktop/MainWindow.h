#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "desktop/DesktopOperation.h"
#include "desktop/PortDevices.h"
#include "desktop/PortList.h"
#include "session/TransferSession.h"
#include "session/qt/ReceiverHost.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class TGlyphButton;

// The main window: port choice, the two transfers, help text; closes after one transfer. A port
// that cannot be opened, or is lost, is reported with its reason and stays chosen.
class TMainWindow : public QWidget {
    Q_OBJECT

public:
    // Answers a file dialog: the chosen file, or empty when cancelled. Tests replace it.
    using TFileNameProvider = std::function<QString(QFileDialog& dialog)>;

    // The two kinds of file the dialogs offer.
    static QString OverlayFilter();
    static QString GpxFilter();

    // The port list offers what `devices` finds after COM1 to COM8.
    explicit TMainWindow(TPortList::TDeviceLister devices = PresentPortDevices, QWidget* parent = nullptr);
    ~TMainWindow() override;

    TPortList* PortList;
    QLabel* PortLabel;
    QTreeWidget* ReceivedList;
    TGlyphButton* UploadButton;
    TGlyphButton* DownloadButton;
    TGlyphButton* WebSiteButton;
    TGlyphButton* CloseButton;
    QCheckBox* PolylinesAsTracks;
    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;
    QPlainTextEdit* HelpText;

    TFileNameProvider FileNameProvider;
    bool Terminated() const { return ClosedByButton; }
    // The receiver the chosen port leads to; none while no port is chosen.
    TReceiverHost* ChosenReceiver() const { return Receiver.get(); }
    bool PortOpen() const { return Receiver && Receiver->IsOpen(); }

    // Sends the file's point symbols and polylines; false when the user chose not to send a file
    // that lacks coordinates. Throws when the file or the transfer fails.
    bool UploadFile(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls(TPortList::TDeviceLister devices);
    void CreateFileDialogs();
    void SetTabOrder();
    void StartEngine();
    void StorePortChoice();

    void OpenChosenPort();
    void EnableTransfers();
    void PortLost(const QString& message);
    void OpenWebSite();
    void Quit();

    void RunTransfer(void (TMainWindow::*transfer)());
    void Download();
    void Upload();
    void StartTrace();
    const TSessionResult& WaitForRun();
    void AddListRow(const QString& first, const QString& second);
    QString AskFileName(QFileDialog& dialog);

    TDesktopOperation Operation;
    std::unique_ptr<TReceiverHost> Receiver;
    std::unique_ptr<TTransferSession> Session;
    bool ClosedByButton = false;
    bool Transferring = false;
};

// A run that stopped ends in the application's error box with its reason (the failure itself,
// when one stopped it); the window stays.
void ThrowIfStopped(const TSessionResult& result);
