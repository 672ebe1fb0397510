#include "app/Startup.h"
#include "session/EditorSession.h"
#include "ui/MainWindow.h"
#include "ui/QtPrompter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QtPrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    return QApplication::exec();
}
