// The slot folder is a boundary. Slots are shared as archives, and an archive
// can hold links: a file of the slot that leads outside the slot folder is no
// saved-game file. It is not found by a load or an unlock command, Save stops
// at it, and what it leads to is never read, written or backed up. A backup
// name that is a link is replaced by the backup itself. Links that stay inside the slot, and a slot folder that is itself
// a link, work as plain files and folders do.
#include "session/Unlock.h"
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Image = std::vector<std::uint8_t>;

const QDateTime LongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

enum class Way {
    OutsideFile,     // an absolute link to a file outside
    OutsideFolder,   // a link to a folder outside
    OutsideChain,    // a link to a link of the slot that leads outside
    OutsideRelative, // a relative link climbing out: ../outside/NAME
    InsideFile,      // a link to another file of the same slot folder
    LinkedSlot,      // the slot folder itself a link to a folder on another disk
};

const char* WayName(Way way)
{
    switch (way) {
    case Way::OutsideFile: return "OutsideFile";
    case Way::OutsideFolder: return "OutsideFolder";
    case Way::OutsideChain: return "OutsideChain";
    case Way::OutsideRelative: return "OutsideRelative";
    case Way::InsideFile: return "InsideFile";
    case Way::LinkedSlot: return "LinkedSlot";
    }
    return "";
}

bool Outside(Way way)
{
    return way != Way::InsideFile && way != Way::LinkedSlot;
}

// Each name of the slot the editor reads or writes.
struct Name {
    FileId id;
    bool backup;
    const char* onDisk;   // as the game writes it
    const char* message;  // what the editor tells when it stands outside
};

const Name Names[] = {
    {FileId::Base, false, "BASE.DAT", "File (base.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Liglob, false, "LIGLOB.DAT", "File (liglob.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::SaveInfo, false, "SAVEINFO.DAT", "File (saveinfo.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Diplom, false, "DIPLOM.DAT", "File (diplom.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Loc, false, "LOC.DAT", "File (loc.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Astore, false, "ASTORE.DAT", "File (astore.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Up, false, "UP.DAT", "File (up.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Product, false, "PRODUCT.DAT", "File (product.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Facil, false, "FACIL.DAT", "File (facil.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Base, true, "BASE.BAK", "File (BASE.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Liglob, true, "LIGLOB.BAK", "File (LIGLOB.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::SaveInfo, true, "SAVEINFO.BAK", "File (SAVEINFO.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Diplom, true, "DIPLOM.BAK", "File (DIPLOM.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Up, true, "UP.BAK", "File (UP.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Product, true, "PRODUCT.BAK", "File (PRODUCT.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Facil, true, "FACIL.BAK", "File (FACIL.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Soldier, false, "SOLDIER.DAT", "File (soldier.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Soldier, true, "SOLDIER.BAK", "File (SOLDIER.BAK) could not be written, make sure the program is in the X-Com directory."},
};

void PrintTo(const Name& name, std::ostream* out)
{
    *out << name.onDisk;
}

bool ReadByUnlock(FileId id)
{
    return id == FileId::Up || id == FileId::Product || id == FileId::Facil;
}

Unlock::Command CommandOf(FileId id)
{
    return id == FileId::Up ? Unlock::Command::FillUfopedia
        : id == FileId::Product ? Unlock::Command::AllowAllProduction
                                : Unlock::Command::AllowAllFacilities;
}

using Param = std::tuple<Name, Way>;

class SlotBoundaryTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override
    {
        game.WriteSlot(1);
        slotDir = game.Dir() + QStringLiteral("/GAME_1");
        if (way() == Way::LinkedSlot) {
            // The player keeps the slot on another disk, linked into the game.
            ASSERT_TRUE(QDir(game.Dir()).mkdir(QStringLiteral("disk2")));
            const QString moved = game.Dir() + QStringLiteral("/disk2/GAME_1");
            ASSERT_TRUE(QDir().rename(slotDir, moved));
            ASSERT_TRUE(QFile::link(moved, slotDir));
            slotDir = moved;
        }
        ASSERT_TRUE(QDir(game.Dir()).mkdir(QStringLiteral("outside")));
    }

    [[nodiscard]] const Name& name() const { return std::get<0>(GetParam()); }
    [[nodiscard]] Way way() const { return std::get<1>(GetParam()); }
    [[nodiscard]] QString SlotPath(const char* entry) const { return slotDir + u'/' + QString::fromLatin1(entry); }

    // Puts the link under the name, leading where the case says, with `bytes`
    // at its far end. Returns that far end: the file whose bytes and time must
    // stay as they are when it is outside.
    QString MakeLink(const Image& bytes)
    {
        const QString link = SlotPath(name().onDisk);
        QFile::remove(link);
        const QString outsideFile = game.Dir() + QStringLiteral("/outside/") + QString::fromLatin1(name().onDisk);
        QString target;
        QString watched = outsideFile;
        switch (way()) {
        case Way::OutsideFile:
        case Way::OutsideRelative:
        case Way::OutsideChain:
            TempGame::WriteFile(outsideFile, bytes);
            target = way() == Way::OutsideRelative ? QStringLiteral("../outside/") + QString::fromLatin1(name().onDisk)
                                                   : outsideFile;
            if (way() == Way::OutsideChain) {
                EXPECT_TRUE(QFile::link(outsideFile, SlotPath("HOP")));
                target = QStringLiteral("HOP");
            }
            break;
        case Way::OutsideFolder:
            EXPECT_TRUE(QDir().mkdir(outsideFile));
            watched = outsideFile + QStringLiteral("/keep");
            TempGame::WriteFile(watched, bytes);
            target = outsideFile;
            break;
        case Way::InsideFile:
            watched = SlotPath("REAL.DAT");
            TempGame::WriteFile(watched, bytes);
            target = QStringLiteral("REAL.DAT");
            break;
        case Way::LinkedSlot:
            TempGame::WriteFile(link, bytes);
            return link;
        }
        EXPECT_TRUE(QFile::link(target, link));
        QFile file(watched);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(LongAgo, QFileDevice::FileModificationTime));
        return watched;
    }

    void ExpectUntouched(const QString& watched, const Image& bytes)
    {
        EXPECT_EQ(TempGame::ReadFile(watched), bytes);
        EXPECT_EQ(QFileInfo(watched).lastModified(), LongAgo);
    }

    // Reads the file as the editor does: by the load, by its unlock command,
    // or, for soldier.dat, by the roster's first opening.
    bool Read(FileId id)
    {
        if (ReadByUnlock(id))
            return store.LoadGame(Here(), 1, prompter) && Unlock::Apply(CommandOf(id), store, prompter);
        if (id == FileId::Soldier)
            return store.LoadGame(Here(), 1, prompter) && store.ReadSlotFile(id, prompter);
        return store.LoadGame(Here(), 1, prompter);
    }

    void Edit(FileId id)
    {
        store.File(id).working[0] ^= 0x5A;
        store.MarkChanged(id);
    }

    TempGame game;
    QString slotDir;
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    const DemoGame::Slot slot = DemoGame::MakeSlot(1);
};

// The ten files, each read by a load, by its unlock command or by the roster.
class LoadBoundaryTest : public SlotBoundaryTest {};

TEST_P(LoadBoundaryTest, ReadsNothingBeyondTheSlot)
{
    const FileId id = name().id;
    const QString watched = MakeLink(slot[id]);
    const bool read = Read(id);
    if (Outside(way())) {
        EXPECT_FALSE(read);
        EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(name().message)});
        ExpectUntouched(watched, slot[id]);
        return;
    }
    ASSERT_TRUE(read) << prompter.MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(store.File(id).loaded, slot[id]);
    if (id == FileId::Loc || id == FileId::Astore)
        return;
    // Save writes through the link to its file in the slot, and the link stays.
    Edit(id);
    prompter.messages.clear();
    ASSERT_TRUE(store.Save(true, prompter)) << prompter.MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(TempGame::ReadFile(watched), store.File(id).working);
    EXPECT_EQ(QFileInfo(SlotPath(name().onDisk)).isSymLink(), way() == Way::InsideFile);
}

// The eight files Save writes and their eight backups.
class SaveBoundaryTest : public SlotBoundaryTest {};

TEST_P(SaveBoundaryTest, WritesNothingBeyondTheSlot)
{
    const FileId id = name().id;
    // The file read as it is, then replaced behind the editor's back.
    ASSERT_TRUE(Read(id));
    Edit(id);
    const Image outsideBytes(3000, 0x42);
    const QString watched = MakeLink(outsideBytes);
    prompter.messages.clear();
    const bool saved = store.Save(true, prompter);
    if (name().backup && way() != Way::LinkedSlot) {
        // A backup replaces the link itself: what the link led to is never written.
        ASSERT_TRUE(saved) << prompter.MessageTexts().join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo(SlotPath(name().onDisk)).isSymLink());
        EXPECT_EQ(TempGame::ReadFile(SlotPath(name().onDisk)), store.File(id).loaded);
        ExpectUntouched(watched, outsideBytes);
        return;
    }
    if (Outside(way())) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(name().message)});
        ExpectUntouched(watched, outsideBytes);
        EXPECT_TRUE(QFileInfo(SlotPath(name().onDisk)).isSymLink());
        // A backup that could not be written leaves its file unwritten.
        if (name().backup) {
            EXPECT_EQ(TempGame::ReadFile(game.PathOf(1, id)), slot[id]);
        }
        return;
    }
    ASSERT_TRUE(saved) << prompter.MessageTexts().join(u'\n').toStdString();
    const SavedGameFile& file = store.File(id);
    EXPECT_EQ(TempGame::ReadFile(watched), name().backup ? file.loaded : file.working);
}

const auto EveryWay = testing::Values(Way::OutsideFile, Way::OutsideFolder, Way::OutsideChain,
                                      Way::OutsideRelative, Way::InsideFile, Way::LinkedSlot);

std::string CaseName(const testing::TestParamInfo<Param>& info)
{
    QString entry = QString::fromLatin1(std::get<0>(info.param).onDisk);
    entry.replace(u'.', u'_');
    return entry.toStdString() + "_" + WayName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryWay, LoadBoundaryTest,
                         testing::Combine(testing::Values(Names[0], Names[1], Names[2], Names[3], Names[4], Names[5],
                                                          Names[6], Names[7], Names[8], Names[16]),
                                          EveryWay),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EveryWrittenNameEveryWay, SaveBoundaryTest,
                         testing::Combine(testing::Values(Names[0], Names[1], Names[2], Names[3], Names[6], Names[7],
                                                          Names[8], Names[9], Names[10], Names[11], Names[12],
                                                          Names[13], Names[14], Names[15], Names[16], Names[17]),
                                          EveryWay),
                         CaseName);

// The game directory reached through a link, and the start directory taken
// through it, work as a plain one.
TEST(GameDirectoryLinkTest, AGameDirectoryReachedThroughALinkWorks)
{
    TempGame real;
    real.WriteSlot(1);
    const QString linked = real.Dir() + QStringLiteral(".link");
    ASSERT_TRUE(QFile::link(real.Dir(), linked));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(linked + QStringLiteral("/GAME_1/..")));
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    const bool loaded = store.LoadGame(Here(), 1, prompter);
    bool saved = false;
    if (loaded) {
        store.File(FileId::Liglob).working[4] ^= 0xFF;
        store.MarkChanged(FileId::Liglob);
        saved = store.Save(true, prompter);
    }
    QDir::setCurrent(previous);
    QFile::remove(linked);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(saved);
    EXPECT_EQ(TempGame::ReadFile(real.PathOf(1, FileId::Liglob)), store.File(FileId::Liglob).working);
}

} // namespace
