#include "app/Startup.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kelpmark Edit"));
    // Ties the windows to the installed menu entry and icon; where the icon is
    // not installed the windows simply have none of their own.
    QApplication::setDesktopFileName(QStringLiteral("kelpmark-edit"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kelpmark-edit")));
}
