// A bare Qt Widgets program showing a main window with the editor's menu bar
// over an empty area of the editor's size, up to its first paint.

#include "BareWindow.h"
#include "FirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    BuildBareWindow(window);
    new ExitAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
