/*
 * Turns the warnings of an upload plan into one German question, shows it in a modal box and
 * reduces the answer to a bool.
 */
#include "desktop/MissingCoordinates.h"

#include <QMessageBox>
#include <QStringList>

#include "desktop/ErrorBox.h"
#include "desktop/ListedLines.h"

namespace {

QString WarningLine(const TPlanWarning& warning) {
    if (warning.Waypoint) return QStringLiteral("Symbol %1 hat kein XKoord oder YKoord").arg(warning.Symbol);
    const QString points = QString::fromStdString(MissingPointList(warning, "und", "weitere"));
    // Each arg fills the lowest marker left, so the order must stay symbol, points, count. Symbol
    // 3 lacking only point 2 of 5 reads "Symbol 3: Punkt 2 von Punkte=5 fehlt".
    return (warning.MissingCount == 1 ? QStringLiteral("Symbol %1: Punkt %2 von Punkte=%3 fehlt")
                                      : QStringLiteral("Symbol %1: Punkte %2 von Punkte=%3 fehlen"))
        .arg(warning.Symbol)
        .arg(points)
        .arg(warning.PointCount);
}

}  // namespace

QString MissingCoordinatesQuestion(const std::vector<TPlanWarning>& warnings, const QString& fileName) {
    QStringList lines{QStringLiteral("In %1 fehlen Koordinaten; an ihrer Stelle würde -999 gesendet:").arg(fileName)};
    // Twelve warnings give ten lines and "und 2 weitere".
    lines << ListedLines(warnings, WarningLine);
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nTrotzdem senden?");
}

bool ConfirmMissingCoordinates(QWidget* parent, const std::vector<TPlanWarning>& warnings, const QString& fileName) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, MissingCoordinatesQuestion(warnings, fileName),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Enter pressed without reading picks No; only Yes sends.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
