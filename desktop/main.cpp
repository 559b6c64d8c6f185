/*
 * Starts the desktop program. Arguments are answered first, so that --help and --version work
 * without a display; then the application, its translation and the main window are built in that
 * order.
 */
#include <QApplication>
#include <iostream>

#include "desktop/ErrorBox.h"
#include "desktop/GermanTranslation.h"
#include "desktop/MainWindow.h"
#include "desktop/StartupArguments.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = AnswerArguments(argc, argv, std::cout)) return *status;
    ExitQuietlyWithoutDisplay();
    QApplication application(argc, argv);
    // From here on a fatal message no longer means a missing display.
    DisplayReached();
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("quillon"));
    InstallGermanTranslation(application);
    TMainWindow window;
    window.show();
    return QApplication::exec();
}
