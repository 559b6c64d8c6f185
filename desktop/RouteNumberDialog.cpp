/*
 * Shows a small modal form whose RouteNumber carries the value in and out. Showing the dialog
 * copies RouteNumber into the spin edit, and OK copies the edited value back before the dialog
 * closes. Cancel goes straight to reject(), so RouteNumber then keeps what it had. The constructor
 * places the controls at fixed pixel positions and calls ApplyTexts last, which replaces the first
 * captions with translated ones.
 */
#include "desktop/RouteNumberDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "desktop/RouteSpinEdit.h"
#include "desktop/WindowFont.h"

namespace {

// Outer size 265 x 123 with a sizeable frame and a caption bar.
constexpr int ClientWidth = 257;
constexpr int ClientHeight = 96;

}  // namespace

TRouteNumberDialog::TRouteNumberDialog(QWidget* parent)
    : QDialog(parent),
      NumberFrame(new QFrame(this)),
      NumberLabel(new QLabel(QStringLiteral("Upload to Route Number:"), this)),
      RouteSpinEdit(new TRouteSpinEdit(this)),
      OKButton(new QPushButton(QStringLiteral("&OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("RouteNumberDialog"));
    setWindowTitle(QStringLiteral("Garmin Route Number"));
    setFont(WindowFont());
    resize(ClientWidth, ClientHeight);

    NumberFrame->setObjectName(QStringLiteral("NumberFrame"));
    NumberFrame->setGeometry(8, 8, 241, 49);
    NumberFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);

    NumberLabel->setObjectName(QStringLiteral("NumberLabel"));
    NumberLabel->move(24, 29);
    // A label does not resize itself outside a layout, so it is fitted here and again after its
    // text changes.
    NumberLabel->adjustSize();

    RouteSpinEdit->setObjectName(QStringLiteral("RouteSpinEdit"));
    RouteSpinEdit->setGeometry(176, 24, 57, 22);

    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(112, 64, 65, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TRouteNumberDialog::TakeRouteNumber);

    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(184, 64, 65, 25);
    // With auto-default on, Cancel would become the default button while it has the focus; this
    // way OK stays the one.
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(RouteSpinEdit, OKButton);
    setTabOrder(OKButton, CancelButton);
    RouteSpinEdit->setFocus();
    ApplyTexts();
}

bool TRouteNumberDialog::Execute() { return exec() == QDialog::Accepted; }

void TRouteNumberDialog::showEvent(QShowEvent* event) {
    // Done on showing and not in the constructor, so that a RouteNumber set after construction
    // counts.
    ShowRouteNumber();
    QDialog::showEvent(event);
}

void TRouteNumberDialog::ApplyTexts() {
    setWindowTitle(tr("Garmin Route Number"));
    NumberLabel->setText(tr("Upload as route number:"));
    NumberLabel->adjustSize();
    OKButton->setText(tr("&OK"));
    CancelButton->setText(tr("&Cancel"));
}

void TRouteNumberDialog::ShowRouteNumber() { RouteSpinEdit->setValue(RouteNumber); }

// Takes a half-typed text as the spin edit would on leaving it.
void TRouteNumberDialog::TakeRouteNumber() {
    RouteSpinEdit->interpretText();
    // Stored before accept(), so the number is in place when Execute returns true.
    RouteNumber = RouteSpinEdit->value();
    accept();
}
