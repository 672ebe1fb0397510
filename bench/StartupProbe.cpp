// The editor started as a user starts it (the same steps as its main), up to
// the first paint of its main window.

#include "FirstPaint.h"

#include "app/Startup.h"
#include "session/EditorSession.h"
#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QtPrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    new ExitAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
