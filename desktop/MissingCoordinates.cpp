/*
 * Turns the warnings of an upload plan into one question with a line per warning, and shows it in
 * a message box that blocks until it is answered. The answer goes back as a bool; nothing is sent
 * here.
 */
#include "desktop/MissingCoordinates.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

#include "desktop/ErrorBox.h"
#include "desktop/ListedLines.h"

namespace {

QString WarningLine(const TPlanWarning& warning) {
    if (warning.Waypoint)
        return QCoreApplication::translate("MissingCoordinates", "Symbol %1 has no XKoord or YKoord")
            .arg(warning.Symbol);
    const QString points = QString::fromStdString(
        MissingPointList(warning, QCoreApplication::translate("MissingCoordinates", "and").toStdString(),
                         QCoreApplication::translate("MissingCoordinates", "more").toStdString()));
    // Singular or plural follows MissingCount, while Punkte shows PointCount: symbol 4 with point
    // list "2" and PointCount 5 reads "Symbol 4: point 2 of Punkte=5 is missing".
    return (warning.MissingCount == 1
                ? QCoreApplication::translate("MissingCoordinates", "Symbol %1: point %2 of Punkte=%3 is missing")
                : QCoreApplication::translate("MissingCoordinates", "Symbol %1: points %2 of Punkte=%3 are missing"))
        .arg(warning.Symbol)
        .arg(points)
        .arg(warning.PointCount);
}

}  // namespace

QString MissingCoordinatesQuestion(const std::vector<TPlanWarning>& warnings, const QString& fileName) {
    QStringList lines{
        QCoreApplication::translate("MissingCoordinates", "%1 lacks coordinates; -999 would be sent in their place:")
            .arg(fileName)};
    // Twelve warnings give the heading, ten lines and "and 2 more".
    lines << ListedLines(warnings, WarningLine);
    return lines.join(QLatin1Char('\n')) + QCoreApplication::translate("MissingCoordinates", "\n\nSend anyway?");
}

bool ConfirmMissingCoordinates(QWidget* parent, const std::vector<TPlanWarning>& warnings, const QString& fileName) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, MissingCoordinatesQuestion(warnings, fileName),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Enter pressed without thinking must not send -999, and Escape counts as No too.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
