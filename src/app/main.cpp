#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "store/FileStore.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelpmark Edit"));
    FileStore store;
    QtPrompter prompter;
    MainWindow window(store, prompter);
    window.show();
    return QApplication::exec();
}
