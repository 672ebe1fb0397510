// What a Save finds under the temporary name of a file it writes, left there
// by a Save that was cut short or put there by anyone: it is removed first, a
// link itself and never what the link names, and the Save goes on; what
// cannot be removed stops the Save with the file's message. Names that are not
// the temporary name of a file being written are left alone.
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Image = std::vector<std::uint8_t>;

const Image Outside(40, 0x5A);

struct Plant {
    const char* name;
    const char* what;
    // Puts something into the slot folder; `outside` is a file beyond it.
    std::function<void(const QString& folder, const QString& outside)> plant;
    bool saved;
    // The entries planted that are still there after the Save.
    QStringList staying;
};

void PrintTo(const Plant& p, std::ostream* out)
{
    *out << p.what;
}

void Link(const QString& target, const QString& link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

const QString BaseTemporary = QStringLiteral("/.BASE.DAT.kelpmark-new");
const QString BackupTemporary = QStringLiteral("/.BASE.BAK.kelpmark-new");

const Plant Plants[] = {
    {"CutAndWhole", "a cut new file and a whole one",
     [](const QString& folder, const QString&) {
         TempGame::WriteFile(folder + BaseTemporary, Image(100, 0xEE));
         TempGame::WriteFile(folder + BackupTemporary, Image(2368, 0xEE));
     },
     true, {}},
    {"Empty", "an empty file", [](const QString& folder, const QString&) { TempGame::WriteFile(folder + BaseTemporary, {}); },
     true, {}},
    {"ReadOnly", "a file nobody may write",
     [](const QString& folder, const QString&) {
         TempGame::WriteFile(folder + BaseTemporary, Image(10, 0xEE));
         ASSERT_TRUE(QFile::setPermissions(folder + BaseTemporary, QFile::ReadOwner));
     },
     true, {}},
    {"Links", "links to a file outside and to soldier.dat",
     [](const QString& folder, const QString& outside) {
         Link(outside, folder + BaseTemporary);
         Link(QStringLiteral("SOLDIER.DAT"), folder + BackupTemporary);
     },
     true, {}},
    {"LinkToNothing", "a link to nothing",
     [](const QString& folder, const QString&) { Link(QStringLiteral("nothing"), folder + BaseTemporary); }, true,
     {}},
    {"Folder", "a folder",
     [](const QString& folder, const QString&) {
         ASSERT_TRUE(QDir().mkpath(folder + BaseTemporary + QStringLiteral("/inner")));
     },
     false, {QStringLiteral(".BASE.DAT.kelpmark-new")}},
    {"OtherNames", "names of other files and other programs",
     [](const QString& folder, const QString&) {
         for (const char* name : {"/.UP.DAT.kelpmark-new", "/BASE.DAT.new-4242-1", "/.BASE.DAT.kelpmark-new~",
                                  "/BASE.DAT.kelpmark-new"})
             TempGame::WriteFile(folder + QString::fromLatin1(name), Image(10, 0xEE));
     },
     true,
     {QStringLiteral(".BASE.DAT.kelpmark-new~"), QStringLiteral(".UP.DAT.kelpmark-new"),
      QStringLiteral("BASE.DAT.kelpmark-new"), QStringLiteral("BASE.DAT.new-4242-1")}},
};

class TemporaryFileTest : public testing::TestWithParam<Plant> {};

TEST_P(TemporaryFileTest, ASaveRemovesWhatLiesUnderItsOwnTemporaryNameOnly)
{
    const Plant& p = GetParam();
    TempGame game;
    game.WriteSlot(1);
    const DemoGame::Slot slot = DemoGame::MakeSlot(1);
    const QString folder = game.Dir() + QStringLiteral("/GAME_1");
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("kept.dat"));
    TempGame::WriteFile(outside, Outside);
    const auto entries = [&] { return TempGame::Entries(folder); };
    QStringList expected = entries();
    expected.append(QStringLiteral("BASE.BAK"));
    expected.append(p.staying);
    expected.sort();

    FakePrompter prompter;
    FileStore store{LeastLengths()};
    ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    Image working = store.File(FileId::Base).loaded;
    working[0] = 'Q';
    store.File(FileId::Base).working = working;
    store.MarkChanged(FileId::Base);
    p.plant(folder, outside);
    if (testing::Test::HasFatalFailure())
        return;

    const bool saved = store.Save(true, prompter);
    EXPECT_EQ(saved, p.saved);
    EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/BASE.BAK")), slot[FileId::Base]);
    if (p.saved) {
        EXPECT_TRUE(prompter.messages.empty()) << prompter.Said().toStdString();
        EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/BASE.DAT")), working);
    } else {
        EXPECT_EQ(prompter.MessageTexts(),
                  QStringList{QStringLiteral(
                      "File (base.dat) could not be found, make sure the program is in the X-Com directory.")});
        EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/BASE.DAT")), slot[FileId::Base]);
    }
    EXPECT_EQ(entries(), expected);
    // Nothing a link named was written or removed.
    EXPECT_EQ(TempGame::ReadFile(outside), Outside);
    EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/SOLDIER.DAT")), slot[FileId::Soldier]);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/nothing")));
}

INSTANTIATE_TEST_SUITE_P(Leftovers, TemporaryFileTest, testing::ValuesIn(Plants),
                         [](const auto& info) { return std::string(info.param.name); });

// The temporary name comes from the name the file is written under: a slot
// in the editor's lower-case names has .base.dat.kelpmark-new.
TEST(TemporaryFileNameTest, FollowsTheNameTheFileIsWrittenUnder)
{
    TempGame game;
    game.WriteSlot(1, DemoGame::NameCase::Lower);
    const QString folder = game.Dir() + QStringLiteral("/game_1");
    TempGame::WriteFile(folder + QStringLiteral("/.base.dat.kelpmark-new"), Image(10, 0xEE));
    FakePrompter prompter;
    FileStore store{LeastLengths()};
    ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    store.MarkChanged(FileId::Base);
    ASSERT_TRUE(store.Save(false, prompter));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/.base.dat.kelpmark-new")));
}

} // namespace
