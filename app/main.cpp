/*
 * Starts Qt and shows the main window; application comes before form1 because widgets need it from
 * construction to destruction.
 */
#include <QApplication>

#include "app/QuillonMain.h"
#include "garmin/ui/ErrorBox.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
