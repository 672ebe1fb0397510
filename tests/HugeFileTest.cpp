// A file far longer than any the game writes is refused before a byte of it
// is read: a sparse file of 64 GiB costs the system no disk, and reading it
// whole would take all the memory there is.
#include "session/tables/TableFile.h"
#include "session/LeastLengths.h"
#include "session/Unlock.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The shift is done on a qint64 because 64 << 30 overflows a 32-bit int. The result, 68719476736,
// is the byte count that the expected messages quote.
constexpr qint64 Huge = qint64{64} << 30;

struct HugeCase {
    FileId id;
    const char* onDisk;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HugeCase. A failing case is then printed as its file name.
void PrintTo(const HugeCase& c, std::ostream* out)
{
    *out << c.onDisk;
}

// The messages give the name in lower case although the file on disk is in upper case. The bound
// is the same for all entries, 1048576 bytes or 1 << 20.
const HugeCase Cases[] = {
    {FileId::Base, "BASE.DAT", "File (base.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Liglob, "LIGLOB.DAT", "File (liglob.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::SaveInfo, "SAVEINFO.DAT", "File (saveinfo.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Diplom, "DIPLOM.DAT", "File (diplom.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Loc, "LOC.DAT", "File (loc.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Astore, "ASTORE.DAT", "File (astore.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Up, "UP.DAT", "File (up.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Product, "PRODUCT.DAT", "File (product.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Facil, "FACIL.DAT", "File (facil.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Soldier, "SOLDIER.DAT", "File (soldier.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
    {FileId::Craft, "CRAFT.DAT", "File (craft.dat) is too long: 68719476736 bytes, at most 1048576 allowed."},
};

class HugeFileTest : public testing::TestWithParam<HugeCase> {
protected:
    void SetUp() override { game.WriteSlot(1); }
    [[nodiscard]] QString PathOf(const char* name) const
    {
        return game.Dir() + QStringLiteral("/GAME_1/") + QString::fromLatin1(name);
    }
    // The file read as the editor reads it: by the load, by its unlock
    // command, or by the first opening of the roster or the subs dialog.
    bool Read(FileId id)
    {
        // The load comes first for every file, and a refusal there already ends the read with
        // false. The switch is reached after a load that succeeded, for files whose bytes are
        // wanted later.
        if (!store.LoadGame(Here(), 1, prompter))
            return false;
        switch (id) {
        case FileId::Up: return Unlock::Apply(Unlock::Command::FillUfopedia, store, prompter);
        case FileId::Product: return Unlock::Apply(Unlock::Command::AllowAllProduction, store, prompter);
        case FileId::Facil: return Unlock::Apply(Unlock::Command::AllowAllFacilities, store, prompter);
        case FileId::Soldier:
        case FileId::Craft: return TableFile::Open(store, prompter, id, QString());
        // For the remaining files the load is the whole read, so getting here means the huge file
        // was accepted and the test fails.
        default: return true;
        }
    }

    TempGame game;
    FileStore store{LeastLengths()};
    FakePrompter prompter{FakePrompter::WhenEmpty::Cancel};
};

TEST_P(HugeFileTest, IsRefusedBeforeAByteIsRead)
{
    const HugeCase& c = GetParam();
    {
        // The inner block destroys the QFile before the editor opens the same path. Growing by
        // resize writes no data, which is what keeps the file sparse.
        QFile file(PathOf(c.onDisk));
        ASSERT_TRUE(file.resize(Huge));
    }
    // Listed after the file has grown and before the read, so the comparison at the end shows any
    // file the refusal added or removed.
    const QStringList entries = TempGame::Entries(game.Dir() + QStringLiteral("/GAME_1"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Read(c.id));
    // Milliseconds. Reading the file whole within this time would need 32 GiB a second, so passing
    // means the length was checked first.
    EXPECT_LT(clock.elapsed(), 2000);
    // Comparing the whole list also fails on a second message for the same file.
    EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_TRUE(store.File(c.id).working.empty());
    EXPECT_TRUE(store.File(c.id).loaded.empty());
    EXPECT_FALSE(store.File(c.id).changed);
    EXPECT_EQ(QFileInfo(PathOf(c.onDisk)).size(), Huge);
    EXPECT_EQ(TempGame::Entries(game.Dir() + QStringLiteral("/GAME_1")), entries);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, HugeFileTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HugeCase>& info) {
                             QString name = QString::fromLatin1(info.param.onDisk);
                             // GoogleTest accepts no dot in a test name, so BASE.DAT becomes
                             // BASE_DAT.
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });

// The bound itself is read; a byte more is refused.
TEST(HugeFileBoundTest, TheLongestReadIsOneMebibyte)
{
    TempGame game;
    game.WriteSlot(1);
    const QString loc = game.Dir() + QStringLiteral("/GAME_1/LOC.DAT");
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    // Exactly 1 << 20 bytes, the last length that is accepted.
    const std::vector<std::uint8_t> longest(1048576, 0x3C);
    TempGame::WriteFile(loc, longest);
    ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    EXPECT_EQ(store.File(FileId::Loc).working, longest);

    std::vector<std::uint8_t> over = longest;
    over.push_back(0x3C);
    TempGame::WriteFile(loc, over);
    EXPECT_FALSE(store.LoadGame(Here(), 1, prompter));
    // One message for both loads together, so the load at the bound gave none.
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList{QStringLiteral("File (loc.dat) is too long: 1048577 bytes, at most 1048576 allowed.")});
    // The refused load leaves the bytes of the earlier one in place, neither emptied nor cut to
    // the bound.
    EXPECT_EQ(store.File(FileId::Loc).working, longest);
}

} // namespace
