// The editor started as a user starts it, then Load Game pressed on slot 1 of
// the game in the current directory. The benchmark measures its peak memory
// from outside.

#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"
#include "app/Startup.h"
#include "session/EditorSession.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QtPrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    QCoreApplication::processEvents();
    window.findChild<QPushButton*>(QStringLiteral("cmdLoad"))->click();
    QCoreApplication::processEvents();
    if (!session.GameLoaded())
        return 1;
    return 0;
}
