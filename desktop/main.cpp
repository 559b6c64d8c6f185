#include <QApplication>

#include "desktop/ErrorBox.h"
#include "desktop/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    TMainWindow window;
    window.show();
    return QApplication::exec();
}
