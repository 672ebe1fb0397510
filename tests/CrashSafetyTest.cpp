// Save killed at random moments: after every kill each file of the slot, and
// each backup, holds either the old bytes or the new ones, never a mix.
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <random>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Image = std::vector<std::uint8_t>;

constexpr std::array<FileId, 4> Saved = {FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom};

Image Flipped(const Image& image)
{
    Image flipped = image;
    for (auto& b : flipped)
        b = static_cast<std::uint8_t>(~b);
    return flipped;
}

// The child: loads the slot as it lies, then saves the other of the two images
// of every file over and over, each Save turning old into new and back.
[[noreturn]] void SaveForever(int readyPipe)
{
    // A failed load or Save ends the child by itself, which the parent reports.
    FakePrompter prompter(FakePrompter::WhenEmpty::Cancel);
    FileStore store{LeastLengths()};
    if (!store.LoadGame(Here(), 1, prompter))
        _exit(2);
    for (FileId id : Saved) {
        SavedGameFile& file = store.File(id);
        file.working = Flipped(file.loaded);
        file.changed = true;
    }
    // Tell the parent the saving starts now, so its kill lands among the Saves.
    const char ready = 'r';
    if (write(readyPipe, &ready, 1) != 1)
        _exit(5);
    for (;;) {
        if (!store.Save(true, prompter))
            _exit(4);
        for (FileId id : Saved)
            std::swap(store.File(id).loaded, store.File(id).working);
    }
}

TEST(CrashSafetyTest, KilledSavesLeaveEachFileOldOrNew)
{
    TempGame game;
    game.WriteSlot(1);
    const DemoGame::Slot slot = DemoGame::MakeSlot(1);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int killedMidway = 0;
    constexpr int Kills = 150;
    for (int round = 0; round < Kills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        close(ready[1]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);

        bool anyNew = false;
        bool anyOld = false;
        for (FileId id : Saved) {
            const Image old = slot[id];
            const Image now = TempGame::ReadFile(game.PathOf(1, id));
            ASSERT_TRUE(now == old || now == Flipped(old)) << FileSet::Name(id).toStdString() << " round " << round;
            (now == old ? anyOld : anyNew) = true;
            const QString backup = game.Dir() + "/GAME_1/" + FileSet::BackupName(id);
            if (QFileInfo::exists(backup)) {
                const Image saved = TempGame::ReadFile(backup);
                ASSERT_TRUE(saved == old || saved == Flipped(old)) << FileSet::BackupName(id).toStdString();
            }
        }
        killedMidway += anyNew && anyOld ? 1 : 0;
    }
    // The kills did land in the middle of Saves, not only between them.
    EXPECT_GT(killedMidway, 0);
    const QStringList leftovers = QDir(game.Dir() + "/GAME_1").entryList(QDir::Files).filter(QStringLiteral(".DAT."));
    RecordProperty("kills", Kills);
    RecordProperty("killedBetweenTwoFiles", killedMidway);
    RecordProperty("unfinishedTemporaryFiles", leftovers.join(u' ').toStdString());
    // And the slot still loads.
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_TRUE(store.LoadGame(Here(), 1, prompter));
}

} // namespace
