// Which entry of the slot folder a file is read from and written back to. The
// game writes upper-case names, the editor's own are lower case, and archives
// bring any mix: the editor's name wins over another case of it, a file found
// under another case is saved back under the name it was found, and a link
// that leads outside the slot is no file of the slot whatever it is named.
#include "session/EditorSession.h"

#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Image = std::vector<std::uint8_t>;
using DemoGame::NameCase;

// The base name line once slot 1 is loaded: what tells which base.dat was read.
QString LoadedBaseLine(EditorSession& session)
{
    EXPECT_FALSE(session.LoadGame().None());
    return session.BaseLine();
}

// Renames base 1 and saves without backups.
void RenameBaseAndSave(EditorSession& session, FakePrompter& prompter, const char* name)
{
    prompter.Answer(QString::fromLatin1(name));
    ASSERT_FALSE(session.ChangeBaseName().None());
    ASSERT_FALSE(session.Save(false).None());
}

TEST(SlotNameTest, TheEditorsLowerCaseNameWinsOverTheGamesUpperCase)
{
    TempGame game;
    DemoGame::Slot lower = DemoGame::MakeSlot(1);
    DemoGame::SetBaseName(lower[FileId::Base], 1, "Lower Reef");
    game.WriteSlot(1, lower, NameCase::Lower);
    Image upper = lower[FileId::Base];
    DemoGame::SetBaseName(upper, 1, "Upper Reef");
    TempGame::WriteFile(game.Dir() + "/game_1/BASE.DAT", upper);

    FakePrompter prompter;
    EditorSession session(prompter);
    EXPECT_EQ(LoadedBaseLine(session), QStringLiteral("Base Name: Lower Reef"));
    RenameBaseAndSave(session, prompter, "Kelp Forest");
    EXPECT_TRUE(prompter.messages.empty()) << prompter.Said().toStdString();

    Image saved = lower[FileId::Base];
    DemoGame::SetBaseName(saved, 1, "Kelp Forest");
    EXPECT_EQ(TempGame::ReadFile(game.Dir() + "/game_1/base.dat"), saved);
    EXPECT_EQ(TempGame::ReadFile(game.Dir() + "/game_1/BASE.DAT"), upper);
}

TEST(SlotNameTest, AMixedCaseNameIsReadAndSavedBackUnderThatName)
{
    TempGame game;
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    game.WriteSlot(1, slot, NameCase::Upper);
    ASSERT_TRUE(QFile::rename(game.Dir() + "/GAME_1/BASE.DAT", game.Dir() + "/GAME_1/Base.Dat"));

    FakePrompter prompter;
    EditorSession session(prompter);
    EXPECT_EQ(LoadedBaseLine(session), QStringLiteral("Base Name: Atlantis"));
    EXPECT_EQ(session.Store().File(FileId::Base).diskName, QStringLiteral("Base.Dat"));
    RenameBaseAndSave(session, prompter, "Kelp Forest");
    EXPECT_TRUE(prompter.messages.empty()) << prompter.Said().toStdString();

    Image saved = slot[FileId::Base];
    DemoGame::SetBaseName(saved, 1, "Kelp Forest");
    EXPECT_EQ(TempGame::ReadFile(game.Dir() + "/GAME_1/Base.Dat"), saved);
    const QStringList bases = QDir(game.Dir() + "/GAME_1").entryList({QStringLiteral("base.*")}, QDir::Files);
    EXPECT_EQ(bases, QStringList{QStringLiteral("Base.Dat")});
}

// GAME_1/base.dat -> ../elsewhere/soldier.dat beside GAME_1's own soldier.dat:
// the link leads outside, so base.dat is missing; neither soldier.dat is touched.
TEST(SlotNameTest, ALinkOutsideNamedLikeAFileOfTheSlotIsNoFileOfTheSlot)
{
    TempGame game;
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    game.WriteSlot(1, slot, NameCase::Lower);
    const QString slotDir = game.Dir() + "/game_1";
    ASSERT_TRUE(QDir(game.Dir()).mkdir(QStringLiteral("elsewhere")));
    const Image outside(17500, 0x5A);
    TempGame::WriteFile(game.Dir() + "/elsewhere/soldier.dat", outside);
    ASSERT_TRUE(QFile::remove(slotDir + "/base.dat"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere/soldier.dat"), slotDir + "/base.dat"));

    FakePrompter prompter;
    EditorSession session(prompter);
    EXPECT_TRUE(session.LoadGame().None());
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList{QStringLiteral(
                  "File (base.dat) could not be found, make sure the program is in the X-Com directory.")});
    EXPECT_FALSE(session.GameLoaded());
    EXPECT_EQ(QFileInfo(slotDir + "/base.dat").symLinkTarget(),
              QFileInfo(game.Dir() + "/elsewhere/soldier.dat").absoluteFilePath());
    EXPECT_EQ(TempGame::ReadFile(slotDir + "/soldier.dat"), slot[FileId::Soldier]);
    EXPECT_EQ(TempGame::ReadFile(game.Dir() + "/elsewhere/soldier.dat"), outside);
    EXPECT_EQ(QDir(slotDir).entryList(QDir::Files | QDir::System).size(), 11); // nothing made beside the slot's own files
}

} // namespace
