// A bare Qt Widgets program showing one empty window;
// the benchmark measures its peak memory from outside.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QCoreApplication::processEvents();
    return 0;
}
