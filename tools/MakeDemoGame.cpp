// Writes the demo game: a game directory with three saved-game slots built in
// code from the game's formats.
#include "DemoGame.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-demo-game GAME_DIR\n");
        return 2;
    }
    if (!DemoGame::WriteDemoGame(args[1])) {
        std::fprintf(stderr, "make-demo-game: could not write the demo game into %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
