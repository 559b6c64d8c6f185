#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The transfer status dialog: message, progress bar, which part runs and how far ("Wegpunkte:
// 260 von 400"), and Cancel (Esc).
class TTransferStatusDialog : public QDialog {
    Q_OBJECT

public:
    explicit TTransferStatusDialog(QWidget* parent = nullptr);

    void Reset();
    int GetMax() const;
    int GetPosition() const;
    void SetMessage(const QString& text);
    void SetMax(int max);
    void SetProgress(int position);
    // The part that runs. `items` is what it moves when known beforehand (an upload), counted
    // in place of the packets that the bar counts; 0 when the range set later counts them.
    void SetPart(const QString& label, int items);
    bool Execute();

    QPlainTextEdit* MessageView;
    QLabel* ProgressLabel;
    QProgressBar* ProgressBar;
    QLabel* PositionLabel;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowTexts();
    void SetBarPosition(int position);
    void ShowPosition();
    void SetAutoSizedText(QLabel* label, const QString& text);

    QString PartLabel;
    int PartItems = 0;
    int Position = 0;  // as given: the bar clamps it
    bool RangeKnown = false;
};
