/*
 * Runs a FileStore against slot folders built in a temporary directory and checks what a load
 * reads, what it reports and what it leaves on disk. Each test writes a slot through TempGame,
 * loads it with a store made from LeastLengths(), and collects in a FakePrompter the messages the
 * user would see. The outcome is judged by the slot number, the loaded and working images and the
 * changed flags. Expected bytes come from a second call of DemoGame::MakeSlot, so it has to give
 * the same slot for the same number. Here() takes no path, so the TempGame is built before it is
 * called.
 */
#include "session/LeastLengths.h"
#include "support/SlotFiles.h"
#include "store/FileStore.h"
#include "store/SlotFolder.h"
#include "support/FakePrompter.h"
#include "support/PortableStore.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using DemoGame::NameCase;

// With any count other than one the result is a text such as "<0 messages>" or "<2 messages>", so
// a comparison fails with the count in its output and messages[0] is not read from an empty list.
QString Message(const FakePrompter& prompter)
{
    return prompter.messages.size() == 1 ? prompter.messages[0].text : QStringLiteral("<%1 messages>").arg(prompter.messages.size());
}

TEST(SlotPathTest, FormsFolderAndFileBelowTheStartDirectory)
{
    // No slot is written here, so these are the lower-case names used when nothing on disk
    // matches. The number has no padding: 1 gives game_1 and 10 gives game_10.
    TempGame game;
    EXPECT_EQ(SlotPath(game.Dir(), 1, QStringLiteral("base.dat")), game.Dir() + "/game_1/base.dat");
    EXPECT_EQ(SlotPath(game.Dir(), 10, QStringLiteral("liglob.dat")), game.Dir() + "/game_10/liglob.dat");
}

TEST(SlotPathTest, FindsTheGamesUpperCaseNames)
{
    TempGame game;
    game.WriteSlot(1, NameCase::Upper);
    EXPECT_EQ(SlotPath(game.Dir(), 1, QStringLiteral("base.dat")), game.Dir() + "/GAME_1/BASE.DAT");
    // A name not there at all stays as the editor writes it.
    EXPECT_EQ(SlotPath(game.Dir(), 1, QStringLiteral("BASE.BAK")), game.Dir() + "/GAME_1/BASE.BAK");
    // The exact name wins over one that differs only in case.
    QDir(game.Dir()).mkdir(QStringLiteral("game_1"));
    // GAME_1 still stands beside the new game_1, so this check needs a file system that tells
    // upper from lower case.
    EXPECT_EQ(SlotFolder::FolderPath(game.Dir(), 1), game.Dir() + "/game_1");
}

TEST(LoadGameTest, ReadsTheSixFilesAndClearsEveryFlag)
{
    TempGame game;
    game.WriteSlot(2, NameCase::Lower);
    const DemoGame::Slot expected = DemoGame::MakeSlot(2);
    // The flags of all files, also of those a load does not read, are set before the load. Finding
    // them false afterwards therefore shows that the load cleared them, not that they were never
    // set.
    FileStore store{LeastLengths()};
    for (std::size_t i = 0; i < FileCount; ++i)
        store.File(static_cast<FileId>(i)).changed = true;
    FakePrompter prompter;
    ASSERT_TRUE(store.LoadGame(Here(), 2, prompter));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(store.Slot(), 2);
    for (FileId id : FileSet::LoadOrder) {
        EXPECT_EQ(store.File(id).loaded, expected[id]) << FileSet::Name(id).toStdString();
        EXPECT_EQ(store.File(id).working, expected[id]);
    }
    // up.dat, product.dat and facil.dat are read only by their commands.
    for (FileId id : {FileId::Up, FileId::Product, FileId::Facil})
        EXPECT_TRUE(store.File(id).loaded.empty());
    for (std::size_t i = 0; i < FileCount; ++i)
        EXPECT_FALSE(store.File(static_cast<FileId>(i)).changed);
}

TEST(LoadGameTest, FindsUpperCaseFilesAndRemembersTheirNames)
{
    TempGame game;
    game.WriteSlot(10, DemoGame::MakeSlot(1), NameCase::Upper);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    ASSERT_TRUE(store.LoadGame(Here(), 10, prompter));
    EXPECT_EQ(store.File(FileId::Base).diskName, QStringLiteral("BASE.DAT"));
    EXPECT_EQ(store.File(FileId::Base).working, DemoGame::MakeSlot(1)[FileId::Base]);
    // Nothing was created beside the game's own names.
    EXPECT_FALSE(QFileInfo::exists(game.Dir() + "/GAME_10/base.dat"));
    // A lower-case file created by the load would raise this count above the number of files the
    // slot was written with.
    EXPECT_EQ(QDir(game.Dir() + "/GAME_10").entryList(QDir::Files).size(), 11);
}

TEST(LoadGameTest, NoSlotFolderIsNotFound)
{
    TempGame game;
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_FALSE(store.LoadGame(Here(), 1, prompter));
    // The message names base.dat, the first file of the load, though it is the whole folder that
    // is absent. Unlike a missing file in an existing folder, a missing folder is not created, as
    // the last check shows.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("File (base.dat) could not be found, make sure the program is in the X-Com directory."));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_FALSE(QFileInfo::exists(game.Dir() + "/game_1"));
}

TEST(LoadGameTest, EmptySlotFolderCreatesBaseDatEmptyAndStops)
{
    TempGame game;
    ASSERT_TRUE(QDir(game.Dir()).mkdir(QStringLiteral("game_4")));
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_FALSE(store.LoadGame(Here(), 4, prompter));
    // The missing base.dat is created with no bytes and then found empty, hence this message and
    // not the one for a file that could not be found.
    EXPECT_EQ(Message(prompter), QStringLiteral("Empty file (base.dat)"));
    // A load that went on past base.dat would have created the next files in the same way, so a
    // single entry proves that it stopped.
    EXPECT_EQ(QDir(game.Dir() + "/game_4").entryList(QDir::Files), QStringList{QStringLiteral("base.dat")});
    EXPECT_EQ(QFileInfo(game.Dir() + "/game_4/base.dat").size(), 0);
}

// Each of the six files in turn missing, empty or one byte too short: the load
// stops at that file with its message, and no later file is read or created.
struct BrokenFile {
    FileId id;
    // Missing and Empty end in the same message, because a missing file is created empty before
    // its length is looked at. Short is one byte below the least length.
    enum { Missing, Empty, Short } fault;
    const char* message;
};

class LoadStopsTest : public testing::TestWithParam<BrokenFile> {};

TEST_P(LoadStopsTest, StopsAtTheFirstBrokenFile)
{
    const BrokenFile broken = GetParam();
    TempGame game;
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    // A load does not read these three files, so clearing them must not change the file it stops
    // at.
    for (FileId later : {FileId::Up, FileId::Product, FileId::Facil})
        slot[later].clear();
    // Missing and Empty both clear the image here. They part only after the slot is written, when
    // Empty gets a file of zero bytes. Short cuts base.dat, for example, from 2362 to 2361 bytes.
    switch (broken.fault) {
    case BrokenFile::Missing: slot[broken.id].clear(); break;
    case BrokenFile::Empty: slot[broken.id].clear(); break;
    case BrokenFile::Short: slot[broken.id].resize(LeastLength(broken.id) - 1); break;
    }
    game.WriteSlot(1, slot, NameCase::Lower);
    if (broken.fault == BrokenFile::Empty)
        TempGame::WriteFile(game.PathOf(1, broken.id, NameCase::Lower), {});
    // Files after the broken one are removed, so a read of them would create them.
    bool after = false;
    // The flag is raised after the check, so the broken file itself is kept. With base.dat broken,
    // base.dat stays and the other five are removed.
    for (FileId id : FileSet::LoadOrder) {
        if (after)
            QFile::remove(game.PathOf(1, id, NameCase::Lower));
        after = after || id == broken.id;
    }

    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_FALSE(store.LoadGame(Here(), 1, prompter));
    EXPECT_EQ(Message(prompter).toStdString(), broken.message);
    after = false;
    for (FileId id : FileSet::LoadOrder) {
        if (after) {
            EXPECT_FALSE(QFileInfo::exists(game.PathOf(1, id, NameCase::Lower))) << FileSet::Name(id).toStdString();
        }
        after = after || id == broken.id;
    }
    // A missing file in an existing folder is created empty and stays.
    if (broken.fault != BrokenFile::Short) {
        EXPECT_EQ(QFileInfo(game.PathOf(1, broken.id, NameCase::Lower)).size(), 0);
    }
}

// The numbers in the Short messages are the least length less one and the least length, such as 36
// and 37 for saveinfo.dat. loc.dat needs a single byte, so one byte too short is already its Empty
// case.
INSTANTIATE_TEST_SUITE_P(EveryFile, LoadStopsTest, testing::Values(
    BrokenFile{FileId::Base, BrokenFile::Empty, "Empty file (base.dat)"},
    BrokenFile{FileId::Liglob, BrokenFile::Missing, "Empty file (liglob.dat)"},
    BrokenFile{FileId::SaveInfo, BrokenFile::Empty, "Empty file (saveinfo.dat)"},
    BrokenFile{FileId::Diplom, BrokenFile::Missing, "Empty file (diplom.dat)"},
    BrokenFile{FileId::Loc, BrokenFile::Empty, "Empty file (loc.dat)"},
    BrokenFile{FileId::Astore, BrokenFile::Empty, "Empty file (astore.dat)"},
    BrokenFile{FileId::Base, BrokenFile::Short, "File (base.dat) is too short: 2361 bytes, at least 2362 needed."},
    BrokenFile{FileId::Liglob, BrokenFile::Short, "File (liglob.dat) is too short: 3 bytes, at least 4 needed."},
    BrokenFile{FileId::SaveInfo, BrokenFile::Short, "File (saveinfo.dat) is too short: 36 bytes, at least 37 needed."},
    BrokenFile{FileId::Diplom, BrokenFile::Short, "File (diplom.dat) is too short: 569 bytes, at least 570 needed."}));

TEST(LoadGameTest, FilesOfExactlyTheLeastLengthAreRead)
{
    TempGame game;
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    // Together with the Short cases this pins the limit from both sides: one byte less is refused,
    // the exact length is read.
    for (FileId id : FileSet::LoadOrder)
        slot[id].resize(LeastLength(id));
    game.WriteSlot(1, slot);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_TRUE(store.LoadGame(Here(), 1, prompter));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(store.File(FileId::Loc).working.size(), 1u);
}

// Something other than a regular file under a file's name is reported as not
// found, never read: a pipe or a device would block or read forever.
class NotAFileTest : public testing::TestWithParam<const char*> {};

TEST_P(NotAFileTest, IsReportedAsNotFound)
{
    TempGame game;
    game.WriteSlot(1, NameCase::Lower);
    const QString path = game.PathOf(1, FileId::SaveInfo, NameCase::Lower);
    ASSERT_TRUE(QFile::remove(path));
    // A std::string is compared by content, where comparing the const char* parameter with a
    // literal would compare addresses.
    const std::string kind = GetParam();
    // Stays false for a kind without a branch below, so a new parameter that nobody handles fails
    // at the assertion and does not pass as a plain missing file.
    bool made = false;
    if (kind == "directory")
        made = QDir().mkdir(path);
    else if (kind == "fifo")
        made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    else if (kind == "device")
        made = QFile::link(QStringLiteral("/dev/zero"), path);
    else if (kind == "dangling link")
        made = QFile::link(game.Dir() + "/nowhere", path);
    ASSERT_TRUE(made) << kind;
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_FALSE(store.LoadGame(Here(), 1, prompter));
    // A name that is simply absent would be created and reported as empty. Here the name is taken,
    // even by the dangling link, so the load must answer "not found".
    EXPECT_EQ(Message(prompter),
              QStringLiteral("File (saveinfo.dat) could not be found, make sure the program is in the X-Com directory."));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest, testing::Values("directory", "fifo", "device", "dangling link"));

TEST(LoadGameTest, ALinkToAFileOfTheSameSlotIsRead)
{
    TempGame game;
    game.WriteSlot(1, NameCase::Lower);
    const QString path = game.PathOf(1, FileId::Liglob, NameCase::Lower);
    ASSERT_TRUE(QFile::rename(path, game.Dir() + "/game_1/liglob.real"));
    // The target is relative and is resolved from the folder that holds the link, so it leads to
    // game_1/liglob.real whatever the current directory is.
    ASSERT_TRUE(QFile::link(QStringLiteral("liglob.real"), path));
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_TRUE(store.LoadGame(Here(), 1, prompter));
    EXPECT_EQ(store.File(FileId::Liglob).working, DemoGame::MakeSlot(1)[FileId::Liglob]);
}

TEST(LoadGameTest, AFailedLoadLeavesTheGameLoadedBeforeItWhole)
{
    TempGame game;
    game.WriteSlot(1);
    DemoGame::Slot broken = DemoGame::MakeSlot(2);
    broken[FileId::Diplom].clear();
    // base.dat of slot 2 is good and is read before diplom.dat stops the load, so its bytes must
    // not reach the store until the whole load has succeeded.
    game.WriteSlot(2, broken);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    // The flipped byte makes the working image differ from the loaded one, so a failed load that
    // reset either image or the flag would show.
    store.File(FileId::Base).working[0] ^= 0xFF;
    store.MarkChanged(FileId::Base);
    const SavedGameFile before = store.File(FileId::Base);

    EXPECT_FALSE(store.LoadGame(Here(), 2, prompter));
    EXPECT_EQ(Message(prompter), QStringLiteral("Empty file (diplom.dat)"));
    EXPECT_EQ(store.Slot(), 1);
    EXPECT_EQ(store.File(FileId::Base).loaded, before.loaded);
    EXPECT_EQ(store.File(FileId::Base).working, before.working);
    EXPECT_TRUE(store.File(FileId::Base).changed);
    // So even a Save at this point could only write the first game's own file.
    ASSERT_TRUE(store.Save(false, prompter));
    EXPECT_EQ(TempGame::ReadFile(game.PathOf(1, FileId::Base)), before.working);
    EXPECT_EQ(TempGame::ReadFile(game.PathOf(2, FileId::Base)), broken[FileId::Base]);
}

// The game folder is the one given, held open: neither a later change of the
// current directory nor a new name for the folder moves a load, a command's
// read or a Save elsewhere.
TEST(LoadGameTest, ReadsAndWritesTheGameFolderItIsGiven)
{
    SKIP_IN_PORTABLE_STORE("the game folder is held open, so that a rename of it moves no load or Save (Qt "
                           "opens folders by path)");
    TempGame first;
    first.WriteSlot(1);
    // The folder is taken before the second TempGame is built and before the rename, so the store
    // has to hold on to it through both.
    const GameFolder folder = Here();
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    TempGame second;
    // Slot 1 of the second game holds the bytes of MakeSlot(3), so a read or write that strayed
    // there would be noticed.
    second.WriteSlot(1, DemoGame::MakeSlot(3));
    const QString moved = first.Dir() + QStringLiteral("-moved");
    ASSERT_TRUE(QDir().rename(first.Dir(), moved));

    ASSERT_TRUE(store.LoadGame(folder, 1, prompter));
    EXPECT_EQ(store.File(FileId::Base).working, DemoGame::MakeSlot(1)[FileId::Base]);
    ASSERT_TRUE(store.ReadSlotFile(FileId::Up, prompter));
    EXPECT_EQ(store.File(FileId::Up).working, DemoGame::MakeSlot(1)[FileId::Up]);
    store.File(FileId::Up).working[0] ^= 0xFF;
    store.MarkChanged(FileId::Up);
    ASSERT_TRUE(store.Save(false, prompter));
    EXPECT_EQ(TempGame::ReadFile(moved + QStringLiteral("/GAME_1/UP.DAT")), store.File(FileId::Up).working);
    EXPECT_EQ(TempGame::ReadFile(second.PathOf(1, FileId::Up)), DemoGame::MakeSlot(3)[FileId::Up]);
    // The old name is put back so that first.Dir() is valid again when first is destroyed.
    ASSERT_TRUE(QDir().rename(moved, first.Dir()));
}

// A folder that could not be opened finds no slot.
TEST(LoadGameTest, AFolderThatCannotBeOpenedHoldsNoSlot)
{
    TempGame game;
    game.WriteSlot(1);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    // Slot 1 does exist in the temporary game, so a store that fell back to the current directory
    // would load it and fail this test. The prompter is not cleared between the two loads, hence
    // two equal messages below.
    EXPECT_FALSE(store.LoadGame(GameFolder(QByteArrayLiteral("no-such-folder")), 1, prompter));
    EXPECT_FALSE(store.LoadGame(GameFolder(), 1, prompter));
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList(2, QStringLiteral("File (base.dat) could not be found, make sure the program is in the X-Com directory.")));
}

} // namespace
