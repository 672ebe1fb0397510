// The editor started as a user starts it (the same steps as its main), up to
// the first paint of its main window.

#include "FirstPaint.h"

#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "app/Startup.h"
#include "store/FileStore.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    FileStore store;
    QtPrompter prompter;
    MainWindow window(store, prompter);
    new ExitAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
