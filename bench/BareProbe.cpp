// A bare Qt Widgets program showing a window of the editor's size with the
// editor's menu bar, painted once; the benchmark measures its peak memory
// from outside.

#include "BareWindow.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    BuildBareWindow(window);
    window.show();
    QCoreApplication::processEvents();
    return 0;
}
