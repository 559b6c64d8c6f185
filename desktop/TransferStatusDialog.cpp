/*
 * Shows a running transfer and keeps two views of its progress: the bar, which holds a clamped
 * value, and Position, which holds the number as given. SetMax and SetProgress move the bar,
 * SetPart names what runs, and ShowPosition derives the label from all of them. Reset prepares the
 * dialog for another run but keeps the part. Execute blocks in the dialog's own event loop, so the
 * updates have to arrive from within that loop.
 */
#include "desktop/TransferStatusDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "desktop/WindowFont.h"

// CustomizeWindowHint switches off the default window decorations, so only the hints listed with
// it apply.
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
    setFixedSize(300, 137);

    MessageView->setObjectName(QStringLiteral("MessageView"));
    MessageView->setGeometry(8, 8, 287, 49);
    MessageView->setFrameShape(QFrame::NoFrame);
    MessageView->setReadOnly(true);
    // The read-only text takes the window's colour and so looks like a label.
    MessageView->viewport()->setBackgroundRole(QPalette::Window);
    MessageView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressLabel->move(8, 72);
    SetAutoSizedText(ProgressLabel, QStringLiteral("Progress:"));

    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(64, 72, 228, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    // A progress bar takes no focus by default; this gives it its place in the tab order below.
    ProgressBar->setFocusPolicy(Qt::TabFocus);

    PositionLabel->setObjectName(QStringLiteral("PositionLabel"));
    PositionLabel->move(16, 112);
    SetAutoSizedText(PositionLabel, QStringLiteral("PositionLabel"));

    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(214, 104, 75, 25);
    // Esc ends in reject() as well. Nothing in this class calls accept(), so Execute returns true
    // only when other code does.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(CancelButton, ProgressBar);
    setTabOrder(ProgressBar, MessageView);
    CancelButton->setFocus();
}

void TTransferStatusDialog::Reset() {
    Position = 0;
    SetBarPosition(0);
    // SetMax marks the range as known, so the flag is cleared after it: this 100 is only a filler
    // until the real range arrives.
    SetMax(100);
    RangeKnown = false;
    ProgressBar->setMinimum(0);
    MessageView->clear();
    if (!PartLabel.isEmpty()) ShowPosition();
}

int TTransferStatusDialog::GetMax() const { return ProgressBar->maximum(); }

int TTransferStatusDialog::GetPosition() const { return ProgressBar->value(); }

void TTransferStatusDialog::SetMessage(const QString& text) { MessageView->setPlainText(text); }

// QProgressBar resets to "no value" when the range moves past its position; a progress
// bar of the system clamps instead, and the engine reads the position back.
void TTransferStatusDialog::SetMax(int max) {
    // Read before the maximum changes, because the change may reset it. With the bar at 80 and a
    // new maximum of 50 it ends at 50, while Position is untouched. The label is not redrawn here.
    const int position = ProgressBar->value();
    ProgressBar->setMaximum(max);
    SetBarPosition(position);
    RangeKnown = true;
}

void TTransferStatusDialog::SetProgress(int position) {
    // The label uses this unclamped value: 120 on a bar up to 100 shows as 120 without a part,
    // while GetPosition returns 100.
    Position = position;
    SetBarPosition(position);
    ShowPosition();
}

void TTransferStatusDialog::SetPart(const QString& label, int items) {
    // Position and range stay as they are; starting from zero is the work of Reset.
    PartLabel = label;
    PartItems = items;
    ShowPosition();
}

// Without a part the bare position, as the bar has it.
void TTransferStatusDialog::ShowPosition() {
    const int position = Position;
    const int max = ProgressBar->maximum();
    if (PartLabel.isEmpty()) return SetAutoSizedText(PositionLabel, QString::number(position));
    // An upload's bar counts its records and the end of the transfer; the items are spread
    // over the records (a route's points may come with links between them).
    if (PartItems > 0) {
        // The last step of the bar is the end of the transfer, hence one less. With 400 items and
        // a maximum of 401, position 260 shows 260, and the closing position 401 is capped at 400.
        // With 100 items and a maximum of 201, position 50 shows 25. A maximum of 1 leaves no
        // records and shows 0 instead of dividing by zero.
        const qint64 records = max - 1;
        const int done = records > 0 ? static_cast<int>(qMin<qint64>(PartItems, position * PartItems / records)) : 0;
        return SetAutoSizedText(PositionLabel, tr("%1: %2 of %3").arg(PartLabel).arg(done).arg(PartItems));
    }
    // Until SetMax has been called since the last Reset, "of 100" would be invented, so the label
    // stands alone.
    if (!RangeKnown) return SetAutoSizedText(PositionLabel, PartLabel);
    SetAutoSizedText(PositionLabel, tr("%1: %2 of %3").arg(PartLabel).arg(position).arg(max));
}

void TTransferStatusDialog::SetBarPosition(int position) {
    // QProgressBar ignores a value outside its range; clamping makes the bar go to the nearer end
    // instead.
    ProgressBar->setValue(qBound(ProgressBar->minimum(), position, ProgressBar->maximum()));
}

bool TTransferStatusDialog::Execute() { return exec() == QDialog::Accepted; }

void TTransferStatusDialog::showEvent(QShowEvent* event) {
    // Before the base class, so the translated texts are in place when the dialog appears.
    ShowTexts();
    QDialog::showEvent(event);
}

// The bare number starts empty; a part's position is shown from the start.
void TTransferStatusDialog::ShowTexts() {
    if (PartLabel.isEmpty())
        SetAutoSizedText(PositionLabel, QString());
    else
        ShowPosition();
    setWindowTitle(tr("Initialising GPS"));
    SetAutoSizedText(ProgressLabel, tr("Progress"));
    CancelButton->setText(tr("&Cancel"));
}

// Labels grow with their text from their top-left corner.
void TTransferStatusDialog::SetAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
