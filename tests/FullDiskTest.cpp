// Save on a full disk. The process's file size limit is lowered, so that the
// system itself fails every write to a file past a byte budget (EFBIG, as
// ENOSPC on a disk that fills up), and one whole Save runs at every budget
// from 0 bytes to the longest file it writes (the limit holds for each file,
// so above that every budget is the same as none). At each budget the Save stops at
// the first write that does not fit, names that file, and leaves every file and
// backup on disk either as it was or as the Save means to write it, never
// shorter and never a mix, with nothing left behind.
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/DiskBudget.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using Image = std::vector<std::uint8_t>;

// The fourteen writes of a Save with all seven files flagged, in order. The
// files are made longer along the Save's order, so that at a budget every
// file before the first one that does not fit is written whole; facil.dat has
// grown on disk since its first read, so its backup fits where it does not.
struct Write {
    FileId id;
    bool backup;
    const char* name;
    std::size_t size;
    const char* message;
};

constexpr Write Writes[] = {
    {FileId::Base, true, "BASE.BAK", 2368,
     "File (BASE.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Base, false, "BASE.DAT", 2368,
     "File (base.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Liglob, true, "LIGLOB.BAK", 2400,
     "File (LIGLOB.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Liglob, false, "LIGLOB.DAT", 2400,
     "File (liglob.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::SaveInfo, true, "SAVEINFO.BAK", 2432,
     "File (SAVEINFO.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::SaveInfo, false, "SAVEINFO.DAT", 2432,
     "File (saveinfo.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Diplom, true, "DIPLOM.BAK", 2464,
     "File (DIPLOM.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Diplom, false, "DIPLOM.DAT", 2464,
     "File (diplom.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Up, true, "UP.BAK", 2496,
     "File (UP.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Up, false, "UP.DAT", 2496,
     "File (up.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Product, true, "PRODUCT.BAK", 2528,
     "File (PRODUCT.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Product, false, "PRODUCT.DAT", 2528,
     "File (product.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Facil, true, "FACIL.BAK", 2560,
     "File (FACIL.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Facil, false, "FACIL.DAT", 2600,
     "File (facil.dat) could not be found, make sure the program is in the X-Com directory."},
};
constexpr std::size_t NoFailure = std::size(Writes);

// Which write a Save stops at, for a range of budgets [from, to).
struct Stop {
    std::size_t from;
    std::size_t to;
    std::size_t write; // index into Writes, NoFailure when all are made
};

struct Case {
    const char* what;
    bool makeBackups;
    std::vector<Stop> stops;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

const Case Cases[] = {
    {"with backups", true,
     {{0, 2368, 0}, {2368, 2400, 2}, {2400, 2432, 4}, {2432, 2464, 6}, {2464, 2496, 8}, {2496, 2528, 10},
      {2528, 2560, 12}, {2560, 2600, 13}, {2600, 2601, NoFailure}}},
    {"without backups", false,
     {{0, 2368, 1}, {2368, 2400, 3}, {2400, 2432, 5}, {2432, 2464, 7}, {2464, 2496, 9}, {2496, 2528, 11},
      {2528, 2600, 13}, {2600, 2601, NoFailure}}},
};

// The bytes of a file of `size` bytes, different for every file and image.
Image Pattern(std::size_t size, std::uint8_t seed)
{
    Image bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

class FullDiskTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        if (!DiskBudget(1 << 20).Active())
            GTEST_SKIP() << "this system cannot limit the size of a file";
        game.WriteSlot(1);
        // Every file as long as the table says, loaded, and the three files of
        // the unlock commands read as those commands read them.
        for (const Write& write : Writes) {
            if (!write.backup && write.id != FileId::Facil)
                TempGame::WriteFile(Path(write), Pattern(write.size, static_cast<std::uint8_t>(write.size)));
        }
        TempGame::WriteFile(Path(Writes[13]), Pattern(2560, 1));
        ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
        for (FileId id : {FileId::Up, FileId::Product, FileId::Facil})
            ASSERT_TRUE(store.ReadSlotFile(id, prompter));
        TempGame::WriteFile(Path(Writes[13]), Pattern(2600, 2));
        ASSERT_TRUE(store.ReadSlotFile(FileId::Facil, prompter));
        ASSERT_EQ(store.File(FileId::Facil).loaded.size(), 2560u);
        // soldier.dat, never read here, stays unflagged: its 17,500 bytes would
        // make every budget up to them a case; its own full disk is tested beside the roster.
        for (FileId id : {FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom, FileId::Up, FileId::Product,
                          FileId::Facil}) {
            for (std::uint8_t& b : store.File(id).working)
                b = static_cast<std::uint8_t>(b ^ 0xA5);
            store.MarkChanged(id);
        }
        for (const Write& write : Writes) {
            const SavedGameFile& file = store.File(write.id);
            // What each write means to leave: the backup from the first read,
            // the file from the working image; and what stood there before.
            newImages.push_back(write.backup ? file.loaded : file.working);
            oldImages.push_back(write.backup ? Image(10, 0xEE) : TempGame::ReadFile(Path(write)));
        }
        Restore();
        entriesBefore = Entries();
    }

    [[nodiscard]] QString Path(const Write& write) const
    {
        return game.Dir() + QStringLiteral("/GAME_1/") + QString::fromLatin1(write.name);
    }
    [[nodiscard]] QStringList Entries() const
    {
        return TempGame::Entries(game.Dir() + QStringLiteral("/GAME_1"));
    }
    // Every file and backup back as it was before the Save.
    void Restore()
    {
        for (std::size_t i = 0; i < std::size(Writes); ++i) {
            if (!QFileInfo::exists(Path(Writes[i])) || TempGame::ReadFile(Path(Writes[i])) != oldImages[i])
                TempGame::WriteFile(Path(Writes[i]), oldImages[i]);
        }
    }

    TempGame game{TempGame::Place::Memory};
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    std::vector<Image> oldImages;
    std::vector<Image> newImages;
    QStringList entriesBefore;
};

TEST_P(FullDiskTest, EveryBudgetLeavesEachFileOldOrNewAndNamesTheFileThatFailed)
{
    const Case& c = GetParam();
    int budgets = 0;
    int filesChecked = 0;
    for (const Stop& stop : c.stops) {
        for (std::size_t budget = stop.from; budget < stop.to; ++budget) {
            const std::string at = std::string(c.what) + ", budget " + std::to_string(budget);
            prompter.messages.clear();
            bool saved = false;
            {
                const DiskBudget full(budget);
                ASSERT_TRUE(full.Active());
                saved = store.Save(c.makeBackups, prompter);
            }
            ++budgets;
            ASSERT_EQ(saved, stop.write == NoFailure) << at;
            if (stop.write == NoFailure) {
                ASSERT_TRUE(prompter.messages.empty()) << at;
            } else {
                ASSERT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(Writes[stop.write].message)}) << at;
                ASSERT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
            }
            for (std::size_t i = 0; i < std::size(Writes); ++i) {
                const bool made = (c.makeBackups || !Writes[i].backup) && i < stop.write;
                ASSERT_EQ(TempGame::ReadFile(Path(Writes[i])), made ? newImages[i] : oldImages[i])
                    << at << ", " << Writes[i].name << (made ? " written" : " as it was");
                ++filesChecked;
            }
            // No new file half written, or whole, is left beside them.
            ASSERT_EQ(Entries(), entriesBefore) << at;
            Restore();
        }
    }
    RecordProperty("budgetsTried", budgets);
    RecordProperty("filesChecked", filesChecked);
    std::cout << c.what << ": " << budgets << " budgets tried, " << filesChecked << " files checked\n";
}

INSTANTIATE_TEST_SUITE_P(EveryBudget, FullDiskTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.makeBackups ? "WithBackups" : "WithoutBackups"; });

} // namespace
