// What a player does in the main window, checked by what it leads to: the
// game that was read, the cell the focus reached.
#include "MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class PlayerResultTest : public MainWindowFixture {
protected:
    QString Focused() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
};

// Slot 10 is the last option and a two-digit folder: choosing it with the
// mouse reads GAME_10, not the slot chosen before it.
TEST_F(PlayerResultTest, GameTenLoadsTheTenthSlot)
{
    DemoGame::Slot first = DemoGame::MakeSlot(1);
    DemoGame::SetSaveInfo(first[FileId::SaveInfo], "First Slot", 2040, 0, 1, 8, 0);
    game.WriteSlot(1, first);
    DemoGame::Slot tenth = DemoGame::MakeSlot(2);
    DemoGame::SetSaveInfo(tenth[FileId::SaveInfo], "Tenth Slot", 2043, 6, 17, 21, 5);
    LoadSlot(10, tenth);
    EXPECT_EQ(Find<QLabel>(window, "lblSave")->text(),
              QStringLiteral("Save Info:  Tenth Slot  21:05  July 17 2043"));
    EXPECT_EQ(Find<QLabel>(window, "lblLoad")->text(), QStringLiteral("10"));
    EXPECT_TRUE(prompter.messages.empty());
}

// The number pad's arrows move over the grid as the other arrow keys do.
TEST_F(PlayerResultTest, NumberPadArrowsMoveOverTheGrid)
{
    Activate(window);
    LoadSlot(1, DemoGame::MakeSlot(1));
    TabTo(QStringLiteral("Command15")); // row 3, column 3
    struct Step {
        int key;
        const char* lands;
    };
    const Step steps[] = {
        {Qt::Key_Right, "Command21"}, {Qt::Key_Down, "Command22"}, {Qt::Key_Left, "Command16"},
        {Qt::Key_Up, "Command15"},    {Qt::Key_Up, "Command14"},
    };
    for (const Step& step : steps) {
        Press(step.key, Qt::KeypadModifier);
        EXPECT_EQ(Focused(), QString::fromLatin1(step.lands)) << step.lands;
    }
}

} // namespace
