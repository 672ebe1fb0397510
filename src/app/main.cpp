#include "ui/MainWindow.h"
#include "ui/QtPrompter.h"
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
    window.show();
    return QApplication::exec();
}
