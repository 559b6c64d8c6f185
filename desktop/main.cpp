#include <QApplication>

#include "desktop/ErrorBox.h"
#include "desktop/GermanTranslation.h"
#include "desktop/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("quillon"));
    InstallGermanTranslation(application);
    TMainWindow window;
    window.show();
    return QApplication::exec();
}
