/*
 * Asks for the route number of an upload in a small fixed-layout dialog. The caller sets
 * RouteNumber, calls Execute and reads RouteNumber again if that returned true. The number enters
 * the spin edit when the dialog is shown and comes back only through the OK button.
 */
#include "garmin/ui/GarminRouteNo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "garmin/ui/FormFont.h"
#include "garmin/ui/RouteSpinEdit.h"

namespace {

// Outer size 265 x 123 with a sizeable frame and a caption bar.
constexpr int ClientWidth = 257;
// Frame and caption take 8 pixels of the outer width (265 - 257) and 27 of the height (123 - 96).
constexpr int ClientHeight = 96;

}  // namespace

TGarRouteNoDlg::TGarRouteNoDlg(QWidget* parent)
    : QDialog(parent),
      Bevel1(new QFrame(this)),
      Label1(new QLabel(QStringLiteral("Upload to Route Number:"), this)),
      RouteSpinEdit(new TRouteSpinEdit(this)),
      OKButton(new QPushButton(QStringLiteral("&OK"), this)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("GarRouteNoDlg"));
    setWindowTitle(QStringLiteral("Garmin Route Number"));
    setFont(FormFont());
    resize(ClientWidth, ClientHeight);

    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 241, 49);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(24, 29);
    Label1->adjustSize();

    RouteSpinEdit->setObjectName(QStringLiteral("RouteSpinEdit"));
    RouteSpinEdit->setGeometry(176, 24, 57, 22);

    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(112, 64, 65, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TGarRouteNoDlg::OKButtonClick);

    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(184, 64, 65, 25);
    // An auto-default button would take over the Enter key while it has the focus; without that,
    // OK stays the default.
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(RouteSpinEdit, OKButton);
    setTabOrder(OKButton, CancelButton);
    RouteSpinEdit->setFocus();
    // Must come after the widgets are set up, since it replaces their English texts with the
    // German ones.
    FormCreate();
}

bool TGarRouteNoDlg::Execute() { return exec() == QDialog::Accepted; }

void TGarRouteNoDlg::showEvent(QShowEvent* event) {
    // Loading the number here, not in the constructor, lets the caller set RouteNumber between
    // construction and Execute.
    FormShow();
    QDialog::showEvent(event);
}

void TGarRouteNoDlg::FormCreate() {
    setWindowTitle(QStringLiteral("Garmin Routennummer"));
    Label1->setText(QStringLiteral("Übertragen als Route Nummer:"));
    // The label was sized for the English text; without this the longer German one would be cut
    // off.
    Label1->adjustSize();
    OKButton->setText(QStringLiteral("&OK"));
    CancelButton->setText(QStringLiteral("&Abbrechen"));
}

void TGarRouteNoDlg::FormShow() { RouteSpinEdit->setValue(RouteNumber); }

// Takes a half-typed text as the spin edit would on leaving it.
void TGarRouteNoDlg::OKButtonClick() {
    RouteSpinEdit->interpretText();
    // Read only after interpretText, and before accept ends Execute. Cancel rejects the dialog
    // without coming here, so RouteNumber keeps its old value.
    RouteNumber = RouteSpinEdit->value();
    accept();
}
