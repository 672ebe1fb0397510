#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "store/FileStore.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelpmark Edit"));
    // Ties the windows to the installed menu entry and icon; where the icon is
    // not installed the windows simply have none of their own.
    QApplication::setDesktopFileName(QStringLiteral("kelpmark-edit"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kelpmark-edit")));
    FileStore store;
    QtPrompter prompter;
    MainWindow window(store, prompter);
    window.show();
    return QApplication::exec();
}
