#include "desktop/TransferStatusDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "desktop/WindowFont.h"

TTransferStatusDialog::TTransferStatusDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      MessageView(new QPlainTextEdit(this)),
      ProgressLabel(new QLabel(this)),
      ProgressBar(new QProgressBar(this)),
      PositionLabel(new QLabel(this)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("TransferStatusDialog"));
    setWindowTitle(QStringLiteral("GPS Transfer Status"));
    setFont(WindowFont());
    setFixedSize(222, 137);

    MessageView->setObjectName(QStringLiteral("MessageView"));
    MessageView->setGeometry(8, 8, 209, 49);
    MessageView->setFrameShape(QFrame::NoFrame);
    MessageView->setReadOnly(true);
    MessageView->viewport()->setBackgroundRole(QPalette::Window);
    MessageView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressLabel->move(8, 72);
    SetAutoSizedText(ProgressLabel, QStringLiteral("Progress:"));

    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(64, 72, 150, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFocusPolicy(Qt::TabFocus);

    PositionLabel->setObjectName(QStringLiteral("PositionLabel"));
    PositionLabel->move(16, 112);
    SetAutoSizedText(PositionLabel, QStringLiteral("PositionLabel"));

    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(136, 104, 75, 25);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(CancelButton, ProgressBar);
    setTabOrder(ProgressBar, MessageView);
    CancelButton->setFocus();
}

void TTransferStatusDialog::Reset() {
    SetBarPosition(0);
    SetMax(100);
    ProgressBar->setMinimum(0);
    MessageView->clear();
}

int TTransferStatusDialog::GetMax() const { return ProgressBar->maximum(); }

int TTransferStatusDialog::GetPosition() const { return ProgressBar->value(); }

void TTransferStatusDialog::SetMessage(const QString& text) { MessageView->setPlainText(text); }

// QProgressBar resets to "no value" when the range moves past its position; a progress
// bar of the system clamps instead, and the engine reads the position back.
void TTransferStatusDialog::SetMax(int max) {
    const int position = ProgressBar->value();
    ProgressBar->setMaximum(max);
    SetBarPosition(position);
}

void TTransferStatusDialog::SetProgress(int position) {
    SetBarPosition(position);
    SetAutoSizedText(PositionLabel, QString::number(position));
}

void TTransferStatusDialog::SetBarPosition(int position) {
    ProgressBar->setValue(qBound(ProgressBar->minimum(), position, ProgressBar->maximum()));
}

bool TTransferStatusDialog::Execute() { return exec() == QDialog::Accepted; }

void TTransferStatusDialog::showEvent(QShowEvent* event) {
    ShowGermanTexts();
    QDialog::showEvent(event);
}

void TTransferStatusDialog::ShowGermanTexts() {
    SetAutoSizedText(PositionLabel, QString());
    setWindowTitle(QStringLiteral("Initialisiere GPS"));
    SetAutoSizedText(ProgressLabel, QStringLiteral("Prozess"));
    CancelButton->setText(QStringLiteral("&Abbrechen"));
}

// Labels grow with their text from their top-left corner.
void TTransferStatusDialog::SetAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
