#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The transfer status dialog: message, progress bar with its number, and Cancel (Esc).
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
    bool Execute();

    QPlainTextEdit* MessageView;
    QLabel* ProgressLabel;
    QProgressBar* ProgressBar;
    QLabel* PositionLabel;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowGermanTexts();
    void SetBarPosition(int position);
    void SetAutoSizedText(QLabel* label, const QString& text);
};
