/*
 * Builds the fixed-size transfer status window and keeps its message, progress bar and number in
 * step with the calls that drive it. The constructor lays out the controls with initial captions,
 * and each show event runs FormShow, which replaces the captions and empties the number. Reset,
 * SetMax and SetProgress all set the bar's value through SetBarPosition, so GetPosition reads back
 * a clamped value. Execute blocks until the dialog is accepted or rejected.
 */
#include "garmin/ui/GarminXStat.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "garmin/ui/FormFont.h"

TXferStatDlg::TXferStatDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Memo(new QPlainTextEdit(this)),
      Label1(new QLabel(this)),
      ProgressBar(new QProgressBar(this)),
      Label2(new QLabel(this)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("XferStatDlg"));
    setWindowTitle(QStringLiteral("GPS Transfer Status"));
    setFont(FormFont());
    setFixedSize(222, 137);

    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(8, 8, 209, 49);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setReadOnly(true);
    Memo->viewport()->setBackgroundRole(QPalette::Window);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 72);
    SetAutoSizedText(Label1, QStringLiteral("Progress:"));

    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(64, 72, 150, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFocusPolicy(Qt::TabFocus);

    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(16, 112);
    SetAutoSizedText(Label2, QStringLiteral("Label2"));

    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(136, 104, 75, 25);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(CancelButton, ProgressBar);
    setTabOrder(ProgressBar, Memo);
    CancelButton->setFocus();
}

// The position goes to 0 first, because SetMax carries the current position over into the new
// range. Label2 keeps its last number here; the next SetProgress or show event replaces it.
void TXferStatDlg::Reset() {
    SetBarPosition(0);
    SetMax(100);
    ProgressBar->setMinimum(0);
    Memo->clear();
}

int TXferStatDlg::GetMax() const { return ProgressBar->maximum(); }

int TXferStatDlg::GetPosition() const { return ProgressBar->value(); }

void TXferStatDlg::SetMessage(const QString& text) { Memo->setPlainText(text); }

// QProgressBar resets to "no value" when the range moves past its position; a progress
// bar of the system clamps instead, and the engine reads the position back.
void TXferStatDlg::SetMax(int max) {
    // The position must be read before setMaximum, which may discard it. With the bar at 80 of
    // 100, SetMax(50) makes QProgressBar drop the 80, and SetBarPosition(80) then puts the bar at
    // 50.
    const int position = ProgressBar->value();
    ProgressBar->setMaximum(max);
    SetBarPosition(position);
}

// Only the bar is clamped. With a maximum of 100, SetProgress(120) fills the bar and makes
// GetPosition return 100, while the label shows 120.
void TXferStatDlg::SetProgress(int position) {
    SetBarPosition(position);
    SetAutoSizedText(Label2, QString::number(position));
}

void TXferStatDlg::SetBarPosition(int position) {
    ProgressBar->setValue(qBound(ProgressBar->minimum(), position, ProgressBar->maximum()));
}

// The Cancel button and closing the window both reject the dialog, so they give false; only a
// result of Accepted gives true.
bool TXferStatDlg::Execute() { return exec() == QDialog::Accepted; }

void TXferStatDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TXferStatDlg::FormShow() {
    SetAutoSizedText(Label2, QString());
    setWindowTitle(QStringLiteral("Initialisiere GPS"));
    SetAutoSizedText(Label1, QStringLiteral("Prozess"));
    CancelButton->setText(QStringLiteral("&Abbrechen"));
}

// Labels grow with their text from their top-left corner.
void TXferStatDlg::SetAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
