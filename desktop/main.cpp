/*
 * Starts the program in a fixed order: language, arguments, application, window.
 */
#include <QApplication>
#include <iostream>

#include "desktop/ErrorBox.h"
#include "desktop/MainWindow.h"
#include "desktop/ProgramTranslation.h"
#include "desktop/StartupArguments.h"

int main(int argc, char* argv[]) {
    const TProgramTranslation translation(ChosenLanguage(argc, argv), std::cerr);
    // Help, version and usage errors return here, before QApplication, and so work without a
    // display.
    if (const std::optional<int> status = AnswerArguments(argc, argv, translation, std::cout, std::cerr))
        return *status;
    ExitQuietlyWithoutDisplay(translation);
    QApplication application(argc, argv);
    DisplayReached();
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("quillon"));
    translation.Install();
    // Declared after the application, so it is destroyed before it.
    TMainWindow window;
    window.show();
    return QApplication::exec();
}
