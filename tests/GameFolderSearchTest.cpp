/*
 * Builds small folder trees in a temporary directory and checks where the search finds the slot
 * folders: in the folder itself, in exactly one folder directly inside it, or nowhere. A slot
 * folder is named GAME_ and a number from 1 to 10 in any letter case, and may be a link to a
 * folder. The last test checks entering a folder, which changes the current directory of the whole
 * process. Paths are handled as bytes throughout, since a folder's name need not be valid UTF-8.
 */
#include "store/GameFolderSearch.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using GameFolderSearch::Where;

// One entry of a folder built for a case: "d NAME" a folder, "f NAME" a file,
// "l NAME TARGET" a symbolic link. Names are bytes, '/' goes down a level.
void Build(const QByteArray& root, const std::vector<std::string>& entries)
{
    // Each mkdir makes one level, so a parent has to be listed before what lies in it: "d XCOM"
    // before "d XCOM/GAME_3". Lines are split at spaces, so a name cannot contain one. A failed
    // ASSERT leaves only this function, and the calling test goes on.
    for (const std::string& entry : entries) {
        const QByteArray line = QByteArray::fromStdString(entry);
        const QList<QByteArray> parts = line.split(' ');
        const QByteArray path = root + '/' + parts[1];
        if (parts[0] == "d") {
            ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << entry;
        } else if (parts[0] == "f") {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0) << entry;
            ::close(fd);
        } else {
            // The target is stored as given and need not exist, which is what makes the
            // LinkToNothing case possible.
            ASSERT_EQ(::symlink(parts[2].constData(), path.constData()), 0) << entry;
        }
    }
}

struct FolderCase {
    const char* name;
    std::vector<std::string> entries;
    Where where;
    // The name of the one folder that holds the slots, relative to the root; empty unless where is
    // Inside.
    QByteArray inside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase.
void PrintTo(const FolderCase& folderCase, std::ostream* out)
{
    *out << folderCase.name;
}

class GameFolderSearchTest : public testing::TestWithParam<FolderCase> {};

TEST_P(GameFolderSearchTest, FindsWhereTheSlotFoldersAre)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    Build(root, GetParam().entries);
    const GameFolderSearch::Found found = GameFolderSearch::Search(root);
    EXPECT_EQ(found.where, GetParam().where);
    EXPECT_EQ(found.inside, GetParam().inside);
    // Slots one level down do not count here: for Where::Inside the answer is false.
    EXPECT_EQ(GameFolderSearch::HoldsSavedGames(root), GetParam().where == Where::Here);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameFolderSearchTest,
    testing::Values(
        FolderCase{"Empty", {}, Where::Nowhere, {}},
        FolderCase{"OneSlot", {"d GAME_1"}, Where::Here, {}},
        FolderCase{"AnyLetterCase", {"d gAmE_10"}, Where::Here, {}},
        FolderCase{"SmallLetters", {"d game_7", "d MAPS"}, Where::Here, {}},
        FolderCase{"NotSlotNames", {"d GAME_0", "d GAME_11", "d GAME_01", "d GAME_1x", "d GAME_", "d XGAME_1"},
                   Where::Nowhere, {}},
        FolderCase{"SlotNameOfAFile", {"f GAME_1"}, Where::Nowhere, {}},
        // Saves kept on another disk, reached through a link.
        FolderCase{"SlotFolderByLink", {"d elsewhere", "l GAME_2 elsewhere"}, Where::Here, {}},
        FolderCase{"LinkToNothing", {"l GAME_2 missing"}, Where::Nowhere, {}},
        FolderCase{"OneFolderInside", {"d CD", "d XCOM", "d XCOM/GAME_3", "f README"}, Where::Inside, "XCOM"},
        FolderCase{"NameNotUtf8Inside", {"d lat\xe9in", "d lat\xe9in/game_1"}, Where::Inside, "lat\xe9in"},
        FolderCase{"TwoFoldersInside", {"d a", "d a/GAME_1", "d b", "d b/GAME_2"}, Where::Nowhere, {}},
        FolderCase{"TwoLevelsDown", {"d a", "d a/b", "d a/b/GAME_1"}, Where::Nowhere, {}},
        FolderCase{"HereBeforeInside", {"d GAME_1", "d XCOM", "d XCOM/GAME_1"}, Where::Here, {}}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(GameFolderSearchTest, EntersAFolderByItsBytes)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    Build(root, {"d lat\xe9in", "f a-file"});
    char previous[4096];
    // Enter moves the whole process, so the old directory is kept and restored at the end, before
    // the temporary folder is removed.
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);

    EXPECT_EQ(GameFolderSearch::Enter(root + "/missing"), GameFolderSearch::Entered::Missing);
    EXPECT_EQ(GameFolderSearch::Enter(""), GameFolderSearch::Entered::Missing);
    EXPECT_EQ(GameFolderSearch::Enter(root + "/a-file"), GameFolderSearch::Entered::NotAFolder);
    // With the slash the path cannot be resolved at all, so it counts as missing, although a-file
    // exists.
    EXPECT_EQ(GameFolderSearch::Enter(root + "/a-file/"), GameFolderSearch::Entered::Missing);
    ASSERT_EQ(GameFolderSearch::Enter(root + "/lat\xe9in"), GameFolderSearch::Entered::Done);
    char now[4096];
    ASSERT_NE(::getcwd(now, sizeof now), nullptr);
    // getcwd returns a path with its links resolved, so the temporary folder's path is resolved
    // too before the two are compared.
    const QByteArray real = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(QByteArray(now), real + "/lat\xe9in");
    // Shown with a replacement character where the byte is no UTF-8.
    EXPECT_EQ(GameFolderSearch::ShownPath("lat\xe9in"), QString::fromUtf8("lat\xef\xbf\xbdin"));
    ASSERT_EQ(::chdir(previous), 0);
}

} // namespace
