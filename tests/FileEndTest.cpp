// The last bytes of a short file. The game's files are read from their least
// length on, so a field that lies past it may be there or not: base 8's staff
// bytes at the end of base.dat (engineers at 2362, scientists at 2363), and the
// mission flag of saveinfo.dat at 0x26. Each is used only where the file holds
// it, and nothing is read or written past a file's end.
#include "session/EditorSession.h"
#include "session/tables/StoresModel.h"

#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Image = std::vector<std::uint8_t>;

// A base.dat of `length` bytes, base 8 named so that it is in use; every byte
// outside the names differs from its neighbours.
Image BaseDat(std::size_t length)
{
    Image image(length);
    for (std::size_t at = 0; at < length; ++at)
        image[at] = static_cast<std::uint8_t>(at * 5 + 1);
    for (std::size_t record = 0; record + 15 <= length; record += 296)
        std::memset(image.data() + record, 0, 15);
    std::memcpy(image.data() + 2072, "Last Hope", 9);
    return image;
}

struct BaseEnd {
    std::size_t length;
    bool staffShown;
};

class BaseDatEnd : public testing::TestWithParam<BaseEnd> {};

// Base 8's staff are shown and written only when both its bytes are there;
// its counts are edited whatever the length, and the file keeps its length.
TEST_P(BaseDatEnd, BaseEightHasStaffOnlyWithBothBytes)
{
    const BaseEnd c = GetParam();
    Image image = BaseDat(c.length);
    const Image before = image;
    StoresModel model(image);
    ASSERT_TRUE(model.SetBase(8));
    EXPECT_EQ(model.HasStaff(), c.staffShown);
    if (c.staffShown) {
        EXPECT_EQ(model.Engineers(), before[2362]);
        EXPECT_EQ(model.Scientists(), before[2363]);
    }
    EXPECT_EQ(model.SetEngineers(255), c.staffShown);
    EXPECT_EQ(model.SetScientists(255), c.staffShown);
    ASSERT_TRUE(model.setData(model.index(0, StoresModel::CountColumn), 9));
    ASSERT_TRUE(model.CommitInto(image));
    ASSERT_EQ(image.size(), c.length);

    Image expected = before;
    expected[2072 + 0x10] = 9; // base 8's first store slot, a word
    expected[2072 + 0x11] = 0;
    if (c.staffShown) {
        expected[2362] = 255;
        expected[2363] = 255;
    }
    EXPECT_EQ(image, expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BaseDatEnd, testing::Values(
    BaseEnd{2362, false},   // the file ends at base 8's last days byte
    BaseEnd{2363, false},   // an engineers byte, no scientists byte
    BaseEnd{2364, true},    // both staff bytes
    BaseEnd{2368, true}));  // the game's own length

struct SaveInfoEnd {
    std::size_t length;
    std::uint8_t flag; // written at 0x26 where the file reaches it
    bool refused;
};

class SaveInfoDatEnd : public testing::TestWithParam<SaveInfoEnd> {};

// The roster is refused for a mission save as soon as the file holds the
// flag's byte; a file that ends before it is a world-map save.
TEST_P(SaveInfoDatEnd, MissionFlagCountsWhereTheFileHoldsIt)
{
    const SaveInfoEnd c = GetParam();
    TempGame game;
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    Image& info = slot[FileId::SaveInfo];
    info.resize(c.length);
    if (c.length > 0x26)
        info[0x26] = c.flag;
    game.WriteSlot(1, slot);
    FakePrompter prompter;
    EditorSession session(prompter);
    ASSERT_FALSE(session.LoadGame().None());
    ASSERT_TRUE(prompter.messages.empty());

    const Changes opened = session.OpenAquanauts();
    if (c.refused) {
        EXPECT_TRUE(opened.None());
        EXPECT_EQ(session.Roster(), nullptr);
        EXPECT_EQ(prompter.MessageTexts(),
                  QStringList{QStringLiteral("This game was saved during a mission: its aquanauts can be edited only "
                                             "in a game saved on the world map.")});
    } else {
        EXPECT_EQ(opened, Changes(Change::Aquanauts));
        EXPECT_NE(session.Roster(), nullptr);
        EXPECT_TRUE(prompter.messages.empty());
    }
    EXPECT_EQ(TempGame::ReadFile(game.PathOf(1, FileId::SaveInfo)).size(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SaveInfoDatEnd, testing::Values(
    SaveInfoEnd{37, 0, false},     // the least length: the minute is its last byte
    SaveInfoEnd{38, 0, false},     // one byte more, still before the flag
    SaveInfoEnd{39, 0, false},     // the flag's byte, clear
    SaveInfoEnd{39, 1, true},      // the flag's byte set, and the file ends there
    SaveInfoEnd{40, 0xFF, true})); // set, with a byte after it

} // namespace
