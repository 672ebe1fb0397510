#pragma once

#include "BenchSupport.h"
#include "PlainWindow.h"

#include "session/EditorSession.h"
#include "store/FileStore.h"
#include "ui/windows/MainWindow.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

#include <functional>

// The main window shown with slot 1 of the demo game loaded, as after Load
// Game. `prepare` may change the slot's files on disk before the load.
struct LoadedEditor {
    using Prepare = std::function<bool(const QString& gameDir)>;

    static constexpr int GridButtons = 36;

    BenchGame game;
    bool prepared = true;
    FakePrompter prompter{FakePrompter::WhenEmpty::Cancel};
    EditorSession session{prompter};
    FileStore& store = session.Store();
    MainWindow window{session};

    explicit LoadedEditor(const Prepare& prepare = {})
    {
        if (prepare)
            prepared = game.Ready() && prepare(game.Dir());
        window.show();
        Settle();
        window.LoadGame();
        Settle();
    }
    [[nodiscard]] bool Ready() const { return game.Ready() && prepared && session.GameLoaded() && !prompter.Spoke(); }
    [[nodiscard]] QWidget& Client() { return *window.centralWidget(); }
    [[nodiscard]] WindowShape Shape() { return ShapeOf(Client(), window.menuBar()); }
    [[nodiscard]] QAction* Action(const char* name)
    {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }
    [[nodiscard]] QPushButton* GridButton(int n)
    {
        return window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(n));
    }
    // Back to the slot choice, with the empty grid of a window that never
    // showed a game, so that showing the game sets every caption again.
    void Unload()
    {
        Action("mnuLoad")->trigger();
        for (int n = 1; n <= GridButtons; ++n)
            GridButton(n)->setText({});
        Settle();
    }
};

// Skips the benchmark with `what` unless `ready`; whether it did.
inline bool Failed(benchmark::State& state, bool ready, const char* what)
{
    if (!ready)
        state.SkipWithError(what);
    return !ready;
}
