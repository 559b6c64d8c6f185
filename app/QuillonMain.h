/*
 * Declares the window that holds the controls, the serial port, the Garmin engine and the overlay
 * file being written. Port events, engine callbacks and button clicks meet in its private methods,
 * which share FAbortMessage and FOverlayStream while a transfer runs.
 */
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "garmin/GarminXfer.h"
#include "garmin/ui/DesktopGarminUi.h"
#include "overlay/OverlayWriter.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class TBitButton;
class TComPort;

// The main window: port choice, the two transfers, help text; closes after one transfer.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Answers a file dialog: the chosen file, or empty when cancelled. Tests replace it.
    using TFileNameProvider = std::function<QString(QFileDialog& dialog)>;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, dialogs and port are created with the window as parent, so Qt deletes them
    // along with it.
    QComboBox* PortCombo;
    QLabel* Label1;
    QTreeWidget* WPListView;
    TBitButton* UploadButton;
    TBitButton* DownloadButton;
    TBitButton* HelpButton;
    TBitButton* CloseButton;
    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;
    QPlainTextEdit* Memo;
    TComPort* ComPort;

    TFileNameProvider FileNameProvider;
    bool Terminated() const { return FTerminated; }

    // Takes the file name without a dialog and leaves the window open; throws when the transfer
    // was aborted.
    void UploadOverlay(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateFileDialogs();
    void SetTabOrder();
    void FormCreate();
    void FormClose();

    void PortComboChange();
    void ComPortTriggerAvail(int count);
    void ComPortLost(const QString& message);
    void GarminTx(const std::string& data);
    void GarminTimerTick();
    void HelpButtonClick();
    void CloseButtonClick();

    void DownloadButtonClick();
    void RunDownloads();
    void GarminRxWaypoint(const TGarminWaypoint& waypoint);
    void GarminRxRoute(const TGarminRoute& route);
    void GarminRxTrack(const TGarminTrack& track);
    void WriteToOverlay(const std::function<void(TOverlayWriter&)>& write);
    void AddListRow(const QString& first, const QString& second);

    void UploadButtonClick();

    void AbortTransfer(const QString& message);
    void ThrowIfAborted() const;
    QString AskFileName(QFileDialog& dialog);

    // Must stay above FGarmin, which is constructed with it: members are destroyed in reverse
    // order, so the engine goes first.
    TDesktopGarminUi FUi;
    std::unique_ptr<TGarmin> FGarmin;
    QTimer FGarminTimer;
    // Set only during a download; WriteToOverlay does nothing while it is null.
    std::unique_ptr<TOverlayWriter> FOverlayStream;
    // Empty means not aborted. Each transfer clears it at its start.
    QString FAbortMessage;
    bool FTerminated = false;
};
