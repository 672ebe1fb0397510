// Save ended at random moments by a signal, in a child process that saves the
// slot over and over. The child is stopped at the moment, the slot looked at
// as it lies then, and only then sent the signal, so that every check knows
// where the Save was: in the middle of a file (its temporary file is there) or
// between two. SIGKILL leaves the slot exactly as it was at that moment, with
// at most the one temporary file of each name, which the next Save removes.
// SIGTERM, SIGINT and SIGHUP let the file being written be renamed into place,
// leave no temporary file, and end the child by that same signal.
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "store/SaveSignals.h"
#include "support/ChildProcess.h"
#include "support/FakePrompter.h"
#include "support/PortableStore.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Image = std::vector<std::uint8_t>;
using Listing = std::map<QString, Image>;

constexpr std::array<FileId, 4> Saved = {FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom};
// The names Save writes in the slot, and the one temporary name of each.
const QStringList Written = {QStringLiteral("BASE.BAK"), QStringLiteral("BASE.DAT"),
                             QStringLiteral("LIGLOB.BAK"), QStringLiteral("LIGLOB.DAT"),
                             QStringLiteral("SAVEINFO.BAK"), QStringLiteral("SAVEINFO.DAT"),
                             QStringLiteral("DIPLOM.BAK"), QStringLiteral("DIPLOM.DAT")};
const QStringList Temporary = {QStringLiteral(".BASE.BAK.kelpmark-new"), QStringLiteral(".BASE.DAT.kelpmark-new"),
                               QStringLiteral(".LIGLOB.BAK.kelpmark-new"), QStringLiteral(".LIGLOB.DAT.kelpmark-new"),
                               QStringLiteral(".SAVEINFO.BAK.kelpmark-new"),
                               QStringLiteral(".SAVEINFO.DAT.kelpmark-new"),
                               QStringLiteral(".DIPLOM.BAK.kelpmark-new"), QStringLiteral(".DIPLOM.DAT.kelpmark-new")};

Image Flipped(const Image& image)
{
    Image flipped = image;
    for (auto& b : flipped)
        b = static_cast<std::uint8_t>(~b);
    return flipped;
}

bool StartsWith(const Image& image, const Image& prefix)
{
    return prefix.size() <= image.size() && std::equal(prefix.begin(), prefix.end(), image.begin());
}

// Every entry of the slot folder, hidden ones too, with its bytes.
Listing ListSlot(const QString& folder)
{
    Listing listing;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        listing[name] = TempGame::ReadFile(dir.filePath(name));
    return listing;
}

// Loads the slot as it lies and makes every saved file its other image.
bool LoadFlipped(FileStore& store, Prompter& prompter)
{
    if (!store.LoadGame(Here(), 1, prompter))
        return false;
    for (FileId id : Saved) {
        SavedGameFile& file = store.File(id);
        file.working = Flipped(file.loaded);
        store.MarkChanged(id);
    }
    return true;
}

// A saving child: the slot loaded as it lies, and the other of the two images
// of every file saved `times` times (for ever when negative), each Save
// turning old into new and back, with backups. Tells `readyPipe` (when there
// is one) that the saving starts; exits with 0 when every Save succeeded.
[[noreturn]] void SaveRepeatedly(int times, int readyPipe)
{
    // A failed load or Save ends the child by itself, which the parent reports.
    FakePrompter prompter(FakePrompter::WhenEmpty::Cancel);
    FileStore store{LeastLengths()};
    if (!LoadFlipped(store, prompter))
        _exit(2);
    const char ready = 'r';
    if (readyPipe >= 0 && write(readyPipe, &ready, 1) != 1)
        _exit(3);
    for (int i = 0; times < 0 || i < times; ++i) {
        if (!store.Save(true, prompter))
            _exit(4);
        for (FileId id : Saved)
            std::swap(store.File(id).loaded, store.File(id).working);
    }
    _exit(0);
}

struct Figures {
    int rounds = 0;
    int midFile = 0;         // stopped with a temporary file there
    int midFileEmpty = 0;    // ... made, nothing written yet
    int midFileWhole = 0;    // ... every byte written, not yet renamed
    int betweenFiles = 0;    // stopped with none
    int filesFinished = 0;   // files renamed into place after the signal
    int leftovers = 0;       // temporary files left by SIGKILL, each removed by the next Save
};

class CrashSafetyTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        game.WriteSlot(1);
        for (std::size_t i = 0; i < Saved.size(); ++i)
            old[Written[2 * i]] = old[Written[2 * i + 1]] = slot[Saved[i]];
        // Two Saves in this process, which make the backups and give the
        // length of a Save on this disk now, for the moments of the kills.
        FakePrompter prompter;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 2; ++i) {
            FileStore store{LeastLengths()};
            ASSERT_TRUE(LoadFlipped(store, prompter));
            ASSERT_TRUE(store.Save(true, prompter));
        }
        saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 2;
        baseline = ListSlot(folder);
        ASSERT_EQ(baseline.size(), 15u) << "the eleven game files and four backups";
    }

    // A file of the slot holds the slot's first image or its other one.
    [[nodiscard]] bool OldOrNew(const QString& name, const Image& bytes) const
    {
        const Image& first = old.at(name);
        return bytes == first || bytes == Flipped(first);
    }

    // One round: the child started, stopped after a random time, looked at,
    // signalled; then every promise checked. Fatal failures end the round.
    void Round(int signal, std::mt19937& random, Figures& figures);

    TempGame game;
    const DemoGame::Slot slot = DemoGame::MakeSlot(1);
    const QString folder = game.Dir() + QStringLiteral("/GAME_1");
    std::map<QString, Image> old;
    Listing baseline;
    std::chrono::microseconds saveTime{};
};

void CrashSafetyTest::Round(int signal, std::mt19937& random, Figures& figures)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program's own start-up first, as main() runs it.
        close(ready[0]);
        ChildProcess::ResetSignals();
        SaveSignals::SetUp();
        SaveRepeatedly(-1, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = ChildProcess::Read(ready[0], &byte, 1);
    close(ready[0]);
    if (!started) {
        kill(child, SIGKILL);
        const auto status = ChildProcess::Wait(child);
        FAIL() << "the saving child did not start: " << (status ? ChildProcess::Describe(*status) : "hangs");
    }
    // The moment: anywhere in the first two Saves, by the length of one.
    std::uniform_int_distribution<long> delay(0, 2 * std::max<long>(saveTime.count(), 100));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGSTOP);
    const auto stopped = ChildProcess::Wait(child, ChildProcess::Patience, true);
    if (!stopped || !WIFSTOPPED(*stopped)) {
        kill(child, SIGKILL);
        (void)ChildProcess::Wait(child);
        FAIL() << "the saving child did not stop: " << (stopped ? ChildProcess::Describe(*stopped) : "hangs");
    }
    const Listing atStop = ListSlot(folder);
    kill(child, signal);
    kill(child, SIGCONT);
    const auto ended = ChildProcess::Wait(child);
    if (!ended)
        kill(child, SIGKILL);
    ASSERT_TRUE(ended) << "the child did not end on signal " << signal;
    ASSERT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == signal)
        << "the child " << ChildProcess::Describe(*ended) << ", sent signal " << signal;
    const Listing after = ListSlot(folder);
    ++figures.rounds;

    // What stood in the slot at the moment: the fourteen files, old or new,
    // and nothing else but temporary files of the names Save writes.
    std::set<QString> temporaryAtStop;
    for (const auto& [name, bytes] : atStop) {
        if (baseline.count(name) != 0) {
            if (old.count(name) != 0) {
                ASSERT_TRUE(OldOrNew(name, bytes)) << name.toStdString() << " is neither image at the moment";
            }
            continue;
        }
        const auto index = Temporary.indexOf(name);
        ASSERT_GE(index, 0) << "not a file of the slot: " << name.toStdString();
        // A temporary file holds the start of one of the two images, or all of it.
        const Image& first = old.at(Written[index]);
        ASSERT_TRUE(StartsWith(first, bytes) || StartsWith(Flipped(first), bytes)) << name.toStdString();
        temporaryAtStop.insert(Written[index]);
        ++figures.midFile;
        figures.midFileEmpty += bytes.empty() ? 1 : 0;
        figures.midFileWhole += bytes.size() == first.size() ? 1 : 0;
    }
    ASSERT_EQ(atStop.size(), baseline.size() + temporaryAtStop.size());
    figures.betweenFiles += temporaryAtStop.empty() ? 1 : 0;

    if (signal == SIGKILL) {
        // Nothing ran after the moment: the slot is as it was, temporary files and all.
        ASSERT_EQ(after, atStop);
        if (temporaryAtStop.empty())
            return;
        figures.leftovers += static_cast<int>(temporaryAtStop.size());
        // The next Save removes them, and leaves the fourteen files alone.
        FakePrompter prompter;
        FileStore store{LeastLengths()};
        ASSERT_TRUE(LoadFlipped(store, prompter));
        ASSERT_TRUE(store.Save(true, prompter));
        const Listing saved = ListSlot(folder);
        ASSERT_EQ(saved.size(), baseline.size());
        for (const auto& [name, bytes] : baseline)
            ASSERT_EQ(saved.count(name), 1u) << name.toStdString();
        return;
    }

    // An ending signal: no temporary file is left, the file being written at
    // the moment is finished with the bytes its temporary file began, and no
    // other file changed, or one at most where the moment fell in the few
    // steps of a write before its temporary file is made.
    ASSERT_LE(temporaryAtStop.size(), 1u);
    ASSERT_EQ(after.size(), baseline.size());
    int changedElsewhere = 0;
    for (const auto& [name, bytes] : after) {
        ASSERT_EQ(baseline.count(name), 1u) << "left in the slot: " << name.toStdString();
        if (old.count(name) != 0) {
            ASSERT_TRUE(OldOrNew(name, bytes)) << name.toStdString();
        }
        if (temporaryAtStop.count(name) != 0) {
            ASSERT_TRUE(StartsWith(bytes, atStop.at(Temporary[Written.indexOf(name)])))
                << name.toStdString() << " is not what was being written at the moment";
            figures.filesFinished += bytes != atStop.at(name) ? 1 : 0;
        } else if (bytes != atStop.at(name)) {
            ++changedElsewhere;
        }
    }
    ASSERT_LE(changedElsewhere, temporaryAtStop.empty() ? 1 : 0);
}

TEST_P(CrashSafetyTest, EachFileIsOldOrNewAndTemporaryFilesAreTheEditorsOwn)
{
    const int signal = GetParam();
    std::mt19937 random(20261225u + static_cast<unsigned>(signal));
    // Rounds until enough moments fell in the middle of a file, however busy
    // the machine is; the bound only ends a run whose moments never do.
    constexpr int LeastRounds = 100;
    constexpr int LeastMidFile = 20;
    constexpr int MostRounds = 600;
    Figures figures;
    while (figures.rounds < MostRounds && (figures.rounds < LeastRounds || figures.midFile < LeastMidFile)) {
        Round(signal, random, figures);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(figures.midFile, LeastMidFile) << "the moments never fell in the middle of a file";
    // The slot still loads.
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    EXPECT_TRUE(store.LoadGame(Here(), 1, prompter));

    RecordProperty("rounds", figures.rounds);
    RecordProperty("stoppedMidFile", figures.midFile);
    RecordProperty("leftoversRemovedByNextSave", figures.leftovers);
    std::cout << strsignal(signal) << ": " << figures.rounds << " rounds, " << figures.midFile
              << " in the middle of a file (" << figures.midFileEmpty << " empty, " << figures.midFileWhole
              << " written whole, not yet renamed), " << figures.betweenFiles << " between files; "
              << figures.filesFinished << " files finished after the signal, " << figures.leftovers
              << " temporary files left (each removed by the next Save)\n";
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSafetyTest, testing::Values(SIGKILL, SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGKILL:
                                 return "Kill";
                             case SIGTERM:
                                 return "Term";
                             case SIGINT:
                                 return "Int";
                             default:
                                 return "Hup";
                             }
                         });

// Two editors saving the same slot at once take turns file by file: every
// Save of both succeeds, though their temporary names are the same, and every
// file read meanwhile is whole.
TEST_F(CrashSafetyTest, TwoEditorsSavingAtOnceTakeTurns)
{
    SKIP_IN_PORTABLE_STORE("two editors saving into one slot at once take turns (Qt has no lock on a folder)");
    constexpr int Saves = 150;
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveRepeatedly(Saves, -1);
    }
    int reads = 0;
    int running = 2;
    std::optional<int> statuses[2];
    const auto deadline = std::chrono::steady_clock::now() + ChildProcess::Patience;
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
        for (const QString& name : Written) {
            QFile file(folder + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            ASSERT_TRUE(OldOrNew(name, Image(bytes.begin(), bytes.end()))) << name.toStdString() << " read in part";
            ++reads;
        }
        for (int i = 0; i < 2; ++i) {
            if (!statuses[i]) {
                statuses[i] = ChildProcess::Wait(children[i], std::chrono::milliseconds(0));
                running -= statuses[i] ? 1 : 0;
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (!statuses[i]) {
            kill(children[i], SIGKILL);
            (void)ChildProcess::Wait(children[i]);
        }
        ASSERT_TRUE(statuses[i]) << "an editor did not finish its Saves";
        EXPECT_TRUE(WIFEXITED(*statuses[i]) && WEXITSTATUS(*statuses[i]) == 0)
            << "an editor's Save failed: " << ChildProcess::Describe(*statuses[i]);
    }
    EXPECT_EQ(ListSlot(folder).size(), baseline.size());
    RecordProperty("filesReadMeanwhile", reads);
}

} // namespace
