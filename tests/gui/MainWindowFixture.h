#pragma once

#include "GuiHelpers.h"

#include "session/EditorSession.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"
#include "ui/windows/MainWindow.h"

#include <QPushButton>
#include <QRadioButton>

// The real main window, shown, over a session that asks a FakePrompter, in a
// game directory of its own. LoadSlot loads a game as a player does.
class MainWindowFixture : public testing::Test {
protected:
    MainWindowFixture() { window.show(); }

    // Writes the slot's files, then chooses its option and presses Load Game.
    void LoadSlot(int slot, const DemoGame::Slot& files)
    {
        game.WriteSlot(slot, files);
        Click(Find<QRadioButton>(window, QStringLiteral("optGame%1").arg(slot).toLatin1()));
        Click(Find<QPushButton>(window, "cmdLoad"));
    }

    TempGame game;
    FakePrompter prompter;
    EditorSession session{prompter};
    FileStore& store = session.Store();
    MainWindow window{session};
};
