#include "session/Unlock.h"
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

using Image = std::vector<std::uint8_t>;
using Unlock::Command;

// The bytes each command must set, offset to value, written out from the game's
// record layouts rather than taken from the command's own table.
std::map<std::size_t, std::uint8_t> UpBytes()
{
    // Runs of offsets, stepping by the 12-byte record.
    const std::pair<std::size_t, std::size_t> runs[] = {
        {20, 32}, {56, 56}, {104, 128}, {164, 224}, {296, 320}, {380, 404}, {440, 584}, {704, 776}, {800, 1388},
    };
    std::map<std::size_t, std::uint8_t> bytes;
    for (const auto& [first, last] : runs) {
        for (std::size_t at = first; at <= last; at += 12)
            bytes[at] = 2;
    }
    return bytes;
}

std::map<std::size_t, std::uint8_t> ProductBytes()
{
    std::map<std::size_t, std::uint8_t> bytes;
    for (std::size_t k = 0; k <= 34; ++k)
        bytes[16 + 18 * k] = 0;
    return bytes;
}

std::map<std::size_t, std::uint8_t> FacilBytes()
{
    return {{156, 14}, {172, 14}, {188, 14}, {204, 13}, {220, 13}, {236, 12}, {252, 13}};
}

struct Case {
    Command command;
    FileId file;
    std::map<std::size_t, std::uint8_t> (*bytes)();
    std::size_t count;
    std::size_t shortest;
    const char* tooShort;
};

const Case Cases[] = {
    {Command::FillUfopedia, FileId::Up, UpBytes, 88, 1389,
     "File (up.dat) is too short: 1388 bytes, at least 1389 needed."},
    {Command::AllowAllProduction, FileId::Product, ProductBytes, 35, 629,
     "File (product.dat) is too short: 628 bytes, at least 629 needed."},
    {Command::AllowAllFacilities, FileId::Facil, FacilBytes, 7, 253,
     "File (facil.dat) is too short: 252 bytes, at least 253 needed."},
};

// A file whose bytes all differ from what the command would set there.
Image Pattern(std::size_t size, const std::map<std::size_t, std::uint8_t>& set)
{
    Image image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (const auto& [at, value] : set) {
        if (at < size && image[at] == value)
            image[at] = static_cast<std::uint8_t>(value + 1);
    }
    return image;
}

class UnlockTest : public testing::TestWithParam<Case> {
protected:
    // Slot 1 with the command's file of the given length, loaded.
    void Load(const Image& file)
    {
        DemoGame::Slot slot = DemoGame::MakeSlot(1);
        slot[GetParam().file] = file;
        game.WriteSlot(1, slot);
        ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    }
    [[nodiscard]] QString Path() const { return game.PathOf(1, GetParam().file); }

    TempGame game;
    FileStore store{LeastLengths()};
    FakePrompter prompter;
};

TEST_P(UnlockTest, SetsExactlyItsBytesAndMarksTheFile)
{
    const Case& c = GetParam();
    const auto set = c.bytes();
    ASSERT_EQ(set.size(), c.count);
    ASSERT_EQ(set.rbegin()->first + 1, c.shortest);
    EXPECT_EQ(Unlock::Of(c.command).shortestLength, c.shortest);
    // A file of exactly the shortest length, and one as long as the game writes it.
    for (const std::size_t size : {c.shortest, DemoGame::MakeSlot(1)[c.file].size()}) {
        SCOPED_TRACE(size);
        const Image before = Pattern(size, set);
        Load(before);
        ASSERT_TRUE(Unlock::Apply(c.command, store, prompter));
        EXPECT_TRUE(prompter.messages.empty());
        const SavedGameFile& file = store.File(c.file);
        EXPECT_TRUE(file.changed);
        EXPECT_EQ(file.loaded, before);
        ASSERT_EQ(file.working.size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            const auto found = set.find(i);
            EXPECT_EQ(file.working[i], found == set.end() ? before[i] : found->second) << "byte " << i;
        }
        // Nothing reaches the disk before Save.
        EXPECT_EQ(TempGame::ReadFile(Path()), before);

        // A file that already holds every value is still a change.
        const Image filled = file.working;
        TempGame::WriteFile(Path(), filled);
        ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
        ASSERT_TRUE(Unlock::Apply(c.command, store, prompter));
        EXPECT_TRUE(store.File(c.file).changed);
        EXPECT_EQ(store.File(c.file).working, filled);
    }
}

TEST_P(UnlockTest, AFileOneByteShortChangesNothing)
{
    const Case& c = GetParam();
    const Image shortFile = Pattern(c.shortest - 1, c.bytes());
    Load(shortFile);
    EXPECT_FALSE(Unlock::Apply(c.command, store, prompter));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text.toStdString(), c.tooShort);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_FALSE(store.File(c.file).changed);
    EXPECT_TRUE(store.File(c.file).loaded.empty());
    EXPECT_TRUE(store.File(c.file).working.empty());

    // After an earlier run, the images and flag of that run stay.
    TempGame::WriteFile(Path(), DemoGame::MakeSlot(1)[c.file]);
    ASSERT_TRUE(Unlock::Apply(c.command, store, prompter));
    const SavedGameFile earlier = store.File(c.file);
    TempGame::WriteFile(Path(), shortFile);
    prompter.messages.clear();
    EXPECT_FALSE(Unlock::Apply(c.command, store, prompter));
    EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(c.tooShort)});
    EXPECT_TRUE(store.File(c.file).changed);
    EXPECT_EQ(store.File(c.file).loaded, earlier.loaded);
    EXPECT_EQ(store.File(c.file).working, earlier.working);
    EXPECT_EQ(TempGame::ReadFile(Path()), shortFile);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, UnlockTest, testing::ValuesIn(Cases));

TEST(UnlockCommandTest, ConfirmsWithItsOwnText)
{
    FakePrompter prompter;
    for (const Command command : {Command::FillUfopedia, Command::AllowAllProduction, Command::AllowAllFacilities})
        Unlock::Confirm(command, prompter);
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.MessageTexts(), QStringList({QStringLiteral("UFOPedia will be filled."),
                                                    QStringLiteral("All production will be allowed."),
                                                    QStringLiteral("All facilities are able to be built now.")}));
    for (const auto& message : prompter.messages)
        EXPECT_EQ(message.title, QStringLiteral("Done"));
}

// Run again after a Save, a command works on the file as that Save wrote it,
// but the backup still receives the file as this game first read it: the one
// image of it from before the editor changed it.
TEST(UnlockCommandTest, RunAfterASaveReadsTheSavedFileAndBacksUpTheFirstRead)
{
    TempGame game;
    game.WriteSlot(2);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    ASSERT_TRUE(store.LoadGame(Here(), 2, prompter));
    const QString path = game.PathOf(2, FileId::Product);
    const QString backup = path.left(path.lastIndexOf(u'/')) + QStringLiteral("/PRODUCT.BAK");
    const Image original = TempGame::ReadFile(path);
    ASSERT_TRUE(Unlock::Apply(Command::AllowAllProduction, store, prompter));
    ASSERT_TRUE(store.Save(true, prompter));
    const Image saved = TempGame::ReadFile(path);
    ASSERT_NE(saved, original);
    // Someone else changes the file on disk; the command takes it as it is now.
    Image changedOnDisk = saved;
    changedOnDisk[0] ^= 0xFF;
    changedOnDisk[16] = 7;
    TempGame::WriteFile(path, changedOnDisk);
    ASSERT_TRUE(Unlock::Apply(Command::AllowAllProduction, store, prompter));
    Image expected = changedOnDisk;
    expected[16] = 0;
    EXPECT_EQ(store.File(FileId::Product).working, expected);
    EXPECT_EQ(store.File(FileId::Product).loaded, original);
    ASSERT_TRUE(store.Save(true, prompter));
    EXPECT_EQ(TempGame::ReadFile(path), expected);
    EXPECT_EQ(TempGame::ReadFile(backup), original);
    EXPECT_TRUE(prompter.messages.empty());

    // A new load starts over: the next command's first read is the backup's.
    ASSERT_TRUE(store.LoadGame(Here(), 2, prompter));
    ASSERT_TRUE(Unlock::Apply(Command::AllowAllProduction, store, prompter));
    ASSERT_TRUE(store.Save(true, prompter));
    EXPECT_EQ(TempGame::ReadFile(backup), expected);
}

TEST(UnlockCommandTest, LoadingAnotherSlotDropsTheChange)
{
    TempGame game;
    game.WriteSlot(1);
    game.WriteSlot(2);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    ASSERT_TRUE(Unlock::Apply(Command::FillUfopedia, store, prompter));
    ASSERT_TRUE(store.LoadGame(Here(), 2, prompter));
    EXPECT_FALSE(store.File(FileId::Up).changed);
    ASSERT_TRUE(store.Save(true, prompter));
    for (int slot : {1, 2}) {
        EXPECT_EQ(TempGame::ReadFile(game.PathOf(slot, FileId::Up)), DemoGame::MakeSlot(slot)[FileId::Up]);
        EXPECT_FALSE(QFileInfo::exists(game.Dir() + QStringLiteral("/GAME_%1/UP.BAK").arg(slot)));
    }
}

} // namespace
