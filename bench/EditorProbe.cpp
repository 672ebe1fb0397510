// The editor started as a user starts it, then Load Game pressed on slot 1 of
// the game in the current directory. The benchmark measures its peak memory
// from outside.

#include "ui/MainWindow.h"
#include "ui/QtPrompter.h"
#include "app/Startup.h"
#include "store/FileStore.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    FileStore store;
    QtPrompter prompter;
    MainWindow window(store, prompter);
    window.show();
    QCoreApplication::processEvents();
    window.findChild<QPushButton*>(QStringLiteral("cmdLoad"))->click();
    QCoreApplication::processEvents();
    if (store.File(FileId::Base).working.empty())
        return 1;
    return 0;
}
