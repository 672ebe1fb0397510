// The store against the file system: Load Game's reading side and Save, each
// beside the least work that touches the same files.

#include "BenchSupport.h"

#include "DemoGame.h"
#include "store/FileSet.h"
#include "session/LeastLengths.h"
#include "support/SlotFiles.h"
#include "store/FileStore.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Slot = 1;
constexpr auto Case = DemoGame::NameCase::Upper;

std::string PathOf(const BenchGame& game, FileId id)
{
    return DemoGame::WrittenPath(game.Dir(), Slot, id, Case).toStdString();
}

// A file of the slot opened by its name in the slot's folder and read whole,
// its length checked.
bool ReadWholeAt(int folder, const std::string& name, std::size_t minimumLength)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool read = ::fstat(fd, &status) == 0 && status.st_size > 0
        && static_cast<std::size_t>(status.st_size) >= minimumLength;
    if (read) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
        read = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    ::close(fd);
    return read;
}

// Whether nothing can be opened under `name` in `folder`: a name looked for and not found.
bool AbsentAt(int folder, const std::string& name, int flags = 0)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd >= 0)
        ::close(fd);
    return fd < 0;
}

// A load takes some 40 microseconds: each side of a sample times many of them.
constexpr int LoadsPerTurn = 32;
constexpr int LoadSamplesPerRepetition = 16;

// Load Game's reading side and its floor in turns in one benchmark: load,
// floor, floor, load, each LoadsPerTurn times, so that both see the same
// moment of the machine and its caches. Timed by the thread's processor time,
// which counts the system calls' own work (the files are in the page cache).
//
// The floor is the system calls the reading cannot do without, made directly
// on the game folder's descriptor as the store keeps it. The editor's own
// lower-case names win over the game's upper-case ones, so in a slot the game
// wrote the slot folder and each file are first looked for, and not found,
// under the lower-case name; the slot folder is then opened, and each file
// opened, its length taken, read whole and closed.
void LoadReadingPaired(benchmark::State& state)
{
    BenchGame game;
    FileStore store{LeastLengths()};
    FakePrompter prompter{FakePrompter::WhenEmpty::Cancel};
    const GameFolder folder(QByteArrayLiteral("."));
    const auto nameOf = [](const QString& path) { return QFileInfo(path).fileName().toStdString(); };
    const QString upperBase = DemoGame::WrittenPath(game.Dir(), Slot, FileId::Base, Case);
    const std::string lowerFolder =
        nameOf(QFileInfo(DemoGame::WrittenPath(game.Dir(), Slot, FileId::Base, DemoGame::NameCase::Lower)).path());
    const std::string upperFolder = nameOf(QFileInfo(upperBase).path());
    std::vector<std::string> lowerNames;
    std::vector<std::string> upperNames;
    for (FileId id : FileSet::LoadOrder) {
        lowerNames.push_back(FileSet::Name(id).toStdString());
        upperNames.push_back(nameOf(QString::fromStdString(PathOf(game, id))));
    }
    const int gameFolder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool loaded = game.Ready();
    bool allRead = game.Ready() && gameFolder >= 0;
    const auto loads = [&] {
        return TimeOnce([&] {
            for (int n = 0; n < LoadsPerTurn; ++n)
                loaded = store.LoadGame(folder, Slot, prompter) && loaded;
        });
    };
    const auto reads = [&] {
        return TimeOnce([&] {
            for (int n = 0; n < LoadsPerTurn; ++n) {
                allRead = AbsentAt(gameFolder, lowerFolder, O_DIRECTORY) && allRead;
                const int slot = ::openat(gameFolder, upperFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                for (std::size_t i = 0; i < upperNames.size(); ++i) {
                    allRead = AbsentAt(slot, lowerNames[i]) && allRead;
                    allRead = ReadWholeAt(slot, upperNames[i], LeastLength(FileSet::LoadOrder[i])) && allRead;
                }
                allRead = slot >= 0 && ::close(slot) == 0 && allRead;
            }
        });
    };
    for (auto _ : state) {
        double caseSeconds = loads();
        double baselineSeconds = reads();
        baselineSeconds += reads();
        caseSeconds += loads();
        RecordPair(state, caseSeconds, baselineSeconds, 2 * LoadsPerTurn);
        if (!loaded || !allRead)
            break;
    }
    if (gameFolder >= 0)
        ::close(gameFolder);
    if (!loaded || prompter.Spoke())
        state.SkipWithError(("the load failed: " + prompter.Said()).toStdString().c_str());
    else if (!allRead)
        state.SkipWithError("a file could not be read, or a lower-case name was found");
}

// The least durable replacement of a file: a new file beside the old one,
// written, synced to the disk, closed and renamed over it.
bool ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const auto length = static_cast<ssize_t>(bytes.size());
    const bool written = ::write(fd, bytes.data(), bytes.size()) == length && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// The folder synced once, so that the renames outlive a power cut.
bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// A Save takes some 20 ms, nearly all of it waiting for the disk, whose
// speed moves over seconds: Save and its floor run in turns in one
// benchmark, save, floor, floor, save, timed by the clock.
constexpr int SaveSamplesPerRepetition = 4;

void SaveAllPaired(benchmark::State& state)
{
    BenchGame game;
    FileStore store{LeastLengths()};
    FakePrompter prompter{FakePrompter::WhenEmpty::Cancel};
    // The files only their commands read (the unlock commands, the roster, the
    // subs), read as they read them: Save writes only files it has read.
    bool saved = store.LoadGame(GameFolder(QByteArrayLiteral(".")), Slot, prompter);
    for (FileId id : {FileId::Up, FileId::Product, FileId::Facil, FileId::Soldier, FileId::Craft})
        saved = saved && store.ReadSlotFile(id, prompter);
    for (FileId id : FileSet::SaveOrder)
        store.MarkChanged(id);

    // The floor writes the same bytes to the same files and backups.
    struct Write {
        std::string backup;
        std::string file;
        std::vector<std::uint8_t> bytes;
    };
    const QDir folder = QFileInfo(QString::fromStdString(PathOf(game, FileId::Base))).dir();
    std::vector<Write> writes;
    for (FileId id : FileSet::SaveOrder)
        writes.push_back({folder.filePath(FileSet::BackupName(id)).toStdString(), PathOf(game, id),
                          store.File(id).working});
    const std::string folderPath = folder.path().toStdString();
    bool written = game.Ready();

    const auto clocked = [](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto save = [&] { return clocked([&] { saved = saved && store.Save(true, prompter); }); };
    const auto floor = [&] {
        return clocked([&] {
            for (const Write& write : writes)
                written = written && ReplaceWhole(write.backup, write.bytes) && ReplaceWhole(write.file, write.bytes);
            written = written && SyncFolder(folderPath);
        });
    };
    for (auto _ : state) {
        double caseSeconds = save();
        double baselineSeconds = floor();
        baselineSeconds += floor();
        caseSeconds += save();
        RecordPair(state, caseSeconds, baselineSeconds, 2);
        if (!saved || !written)
            break;
    }
    if (!saved || !game.Ready())
        state.SkipWithError(("the save failed: " + prompter.Said()).toStdString().c_str());
    else if (!written)
        state.SkipWithError("a write failed");
}

} // namespace

void RegisterFileBenchmarks()
{
    RegisterMeasure("LoadGame/reading", LoadReadingPaired, Timing::Paired, LoadSamplesPerRepetition);
    AddRow({CaseSide("LoadGame/reading"), BaselineSide("LoadGame/reading"),
            "the reading side of Load Game (six files found, read, checked)",
            "the floor: the slot folder and the six files looked for under their lower-case names, "
            "then opened and read whole by their system calls alone, in turns with the case",
            1.2});
    RegisterMeasure("Save/all", SaveAllPaired, Timing::Paired, SaveSamplesPerRepetition);
    AddRow({CaseSide("Save/all"), BaselineSide("Save/all"), "Save of all nine files with backups",
            "eighteen plain writes to a new file, fsync, rename, and one folder sync, in turns with the case", 1.1});
}
