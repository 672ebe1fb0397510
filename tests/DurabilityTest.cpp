// What a Save asks of the system, seen through the store's table of system
// calls: each new file synced after its last write and before its rename, the
// folder synced once after the last rename; and a Save that meets a failure
// of any one of those calls, wherever it falls, leaving every file whole.
#include "session/EditorSession.h"
#include "support/FakePrompter.h"
#include "support/PortableStore.h"
#include "support/TempGame.h"

#include "store/SystemCalls.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#if defined(KELPMARK_POSIX_FOLDERS)

#include <fcntl.h>

namespace {

using Image = std::vector<std::uint8_t>;

// Records every call the store makes, by the names of the files it concerns,
// and fails the one numbered `failAt` (counted from 0), or every one recorded
// as `failOn`, with `failWith`.
struct Recorder {
    std::vector<std::string> calls;
    std::map<int, std::string> names; // descriptors opened while recording
    std::size_t failAt = SIZE_MAX;
    std::string failOn;
    int failWith = EIO;

    [[nodiscard]] std::string Name(int fd) const
    {
        const auto found = names.find(fd);
        return found != names.end() ? found->second : fd == AT_FDCWD ? "." : "game";
    }
    // Records a call; true when it is the one to fail.
    bool Fails(std::string call)
    {
        calls.push_back(std::move(call));
        return calls.size() - 1 == failAt || calls.back() == failOn;
    }
};

Recorder* recorder = nullptr;

int Failed()
{
    errno = recorder->failWith;
    return -1;
}

std::string At(int folder, const char* name)
{
    return recorder->Name(folder) + '/' + name;
}

const SystemCalls::Table Recording = {
    [](int folder, const char* name, int flags, mode_t mode) {
        if (recorder->Fails("openAt " + At(folder, name)))
            return Failed();
        const int fd = SystemCalls::Real().openAt(folder, name, flags, mode);
        if (fd >= 0)
            recorder->names[fd] = std::string(name) == "." ? recorder->Name(folder) : name;
        return fd;
    },
    [](int fd) {
        const bool fails = recorder->Fails("close " + recorder->Name(fd));
        recorder->names.erase(fd);
        // The descriptor is closed all the same, as the system closes it when
        // close reports an error.
        const int closed = SystemCalls::Real().close(fd);
        return fails ? Failed() : closed;
    },
    [](int fd, const void* data, std::size_t size) -> ssize_t {
        if (recorder->Fails("write " + recorder->Name(fd) + ' ' + std::to_string(size)))
            return Failed();
        return SystemCalls::Real().write(fd, data, size);
    },
    [](int fd, struct stat* info) {
        return recorder->Fails("stat " + recorder->Name(fd)) ? Failed() : SystemCalls::Real().stat(fd, info);
    },
    [](int folder, const char* name, struct stat* info, int flags) {
        return recorder->Fails("statAt " + At(folder, name)) ? Failed()
                                                              : SystemCalls::Real().statAt(folder, name, info, flags);
    },
    [](int folder, const char* name, char* buffer, std::size_t size) -> ssize_t {
        if (recorder->Fails("readLinkAt " + At(folder, name)))
            return Failed();
        return SystemCalls::Real().readLinkAt(folder, name, buffer, size);
    },
    [](int fd, uid_t owner, gid_t group) {
        return recorder->Fails("changeOwner " + recorder->Name(fd)) ? Failed()
                                                                     : SystemCalls::Real().changeOwner(fd, owner, group);
    },
    [](int fd, mode_t mode) {
        return recorder->Fails("changeMode " + recorder->Name(fd)) ? Failed() : SystemCalls::Real().changeMode(fd, mode);
    },
    [](int fd, int operation) {
        const std::string what = operation == LOCK_UN ? "unlock " : "lock ";
        return recorder->Fails(what + recorder->Name(fd)) ? Failed() : SystemCalls::Real().lock(fd, operation);
    },
    [](int fd) {
        return recorder->Fails("syncFile " + recorder->Name(fd)) ? Failed() : SystemCalls::Real().syncFile(fd);
    },
    [](int fromFolder, const char* from, int toFolder, const char* to) {
        if (recorder->Fails("renameAt " + At(fromFolder, from) + " " + At(toFolder, to)))
            return Failed();
        return SystemCalls::Real().renameAt(fromFolder, from, toFolder, to);
    },
    [](int folder, const char* name, int flags) {
        return recorder->Fails("unlinkAt " + At(folder, name)) ? Failed()
                                                               : SystemCalls::Real().unlinkAt(folder, name, flags);
    },
    [](int fd) {
        return recorder->Fails("syncFolder " + recorder->Name(fd)) ? Failed() : SystemCalls::Real().syncFolder(fd);
    },
};

// Slot 1 of the demo game, loaded, its base renamed: the Save then writes
// base.dat.
class DurabilityTest : public testing::Test {
protected:
    void LoadAndEdit()
    {
        game.WriteSlot(1);
        ASSERT_FALSE(session.LoadGame().None());
        prompter.Answer(QStringLiteral("Kelp Forest"));
        ASSERT_FALSE(session.ChangeBaseName().None());
        ASSERT_TRUE(session.SaveEnabled());
        ASSERT_TRUE(prompter.messages.empty());
    }
    // Save with backups, every call recorded.
    [[nodiscard]] bool Save(Recorder& record)
    {
        recorder = &record;
        const SystemCalls::Using calls(Recording);
        session.Save(true);
        recorder = nullptr;
        return !session.SaveEnabled();
    }

    TempGame game{TempGame::Place::Memory};
    FakePrompter prompter;
    EditorSession session{prompter};
};

// A Save of base.dat with its backup, call by call: each new file is made,
// written, synced and only then renamed over its entry, the backup first; the
// folder is synced once, after the last rename.
TEST_F(DurabilityTest, SyncsEachNewFileBeforeItsRenameAndTheFolderAfterTheLast)
{
    LoadAndEdit();
    Recorder record;
    ASSERT_TRUE(Save(record));
    const std::vector<std::string> expected = {
        "openAt game/game_1",
        "openAt game/GAME_1",
        "statAt GAME_1/BASE.DAT",
        "statAt GAME_1/BASE.DAT",
        "statAt GAME_1/BASE.BAK",
        "openAt GAME_1/.",
        "statAt GAME_1/BASE.BAK",
        "lock GAME_1",
        "unlinkAt GAME_1/.BASE.BAK.kelpmark-new",
        "openAt GAME_1/.BASE.BAK.kelpmark-new",
        "write .BASE.BAK.kelpmark-new 2368",
        "stat .BASE.BAK.kelpmark-new",
        "syncFile .BASE.BAK.kelpmark-new",
        "close .BASE.BAK.kelpmark-new",
        "renameAt GAME_1/.BASE.BAK.kelpmark-new GAME_1/BASE.BAK",
        "unlock GAME_1",
        "statAt GAME_1/BASE.DAT",
        "statAt GAME_1/BASE.DAT",
        "lock GAME_1",
        "unlinkAt GAME_1/.BASE.DAT.kelpmark-new",
        "openAt GAME_1/.BASE.DAT.kelpmark-new",
        "write .BASE.DAT.kelpmark-new 2368",
        "stat .BASE.DAT.kelpmark-new",
        "syncFile .BASE.DAT.kelpmark-new",
        "close .BASE.DAT.kelpmark-new",
        "renameAt GAME_1/.BASE.DAT.kelpmark-new GAME_1/BASE.DAT",
        "unlock GAME_1",
        "syncFolder GAME_1",
        "close GAME_1",
    };
    EXPECT_EQ(record.calls, expected);
}

constexpr const char* BaseBackupFailed =
    "File (BASE.BAK) could not be written, make sure the program is in the X-Com directory.";
constexpr const char* BaseFailed =
    "File (base.dat) could not be found, make sure the program is in the X-Com directory.";
constexpr const char* LiglobBackupFailed =
    "File (LIGLOB.BAK) could not be written, make sure the program is in the X-Com directory.";
constexpr const char* LiglobFailed =
    "File (liglob.dat) could not be found, make sure the program is in the X-Com directory.";

// One call of a Save of base.dat and liglob.dat with their backups failing,
// and what the Save then leaves: the four files BASE.BAK, BASE.DAT, LIGLOB.BAK
// and LIGLOB.DAT in that order, each missing (-), as it was (o), written new
// (N) or the backup of the file as loaded (B); the message, none when the
// Save is done. A file the folder cannot tell about stops Save before its
// backup, which would not get the file's mode. A failed look that a later one repeats, a lock that cannot be
// taken or given back, a leftover temporary file that cannot be removed and a
// folder that cannot be closed all leave the Save done.
struct Failure {
    const char* call;
    const char* files;
    const char* message;
};

const Failure Failures[] = {
    {"openAt game/game_1", "-o-o", BaseBackupFailed},
    {"openAt game/GAME_1", "-o-o", BaseBackupFailed},
    {"statAt GAME_1/BASE.DAT", "-o-o", BaseFailed},
    {"statAt GAME_1/BASE.DAT", "BNBN", nullptr},
    {"statAt GAME_1/BASE.BAK", "BNBN", nullptr},
    {"openAt GAME_1/.", "BNBN", nullptr},
    {"statAt GAME_1/BASE.BAK", "-o-o", BaseBackupFailed},
    {"lock GAME_1", "BNBN", nullptr},
    {"unlinkAt GAME_1/.BASE.BAK.kelpmark-new", "BNBN", nullptr},
    {"openAt GAME_1/.BASE.BAK.kelpmark-new", "-o-o", BaseBackupFailed},
    {"write .BASE.BAK.kelpmark-new 2368", "-o-o", BaseBackupFailed},
    {"stat .BASE.BAK.kelpmark-new", "-o-o", BaseBackupFailed},
    {"syncFile .BASE.BAK.kelpmark-new", "-o-o", BaseBackupFailed},
    {"close .BASE.BAK.kelpmark-new", "-o-o", BaseBackupFailed},
    {"renameAt GAME_1/.BASE.BAK.kelpmark-new GAME_1/BASE.BAK", "-o-o", BaseBackupFailed},
    {"unlock GAME_1", "BNBN", nullptr},
    {"statAt GAME_1/BASE.DAT", "Bo-o", BaseFailed},
    {"statAt GAME_1/BASE.DAT", "Bo-o", BaseFailed},
    {"lock GAME_1", "BNBN", nullptr},
    {"unlinkAt GAME_1/.BASE.DAT.kelpmark-new", "BNBN", nullptr},
    {"openAt GAME_1/.BASE.DAT.kelpmark-new", "Bo-o", BaseFailed},
    {"write .BASE.DAT.kelpmark-new 2368", "Bo-o", BaseFailed},
    {"stat .BASE.DAT.kelpmark-new", "Bo-o", BaseFailed},
    {"syncFile .BASE.DAT.kelpmark-new", "Bo-o", BaseFailed},
    {"close .BASE.DAT.kelpmark-new", "Bo-o", BaseFailed},
    {"renameAt GAME_1/.BASE.DAT.kelpmark-new GAME_1/BASE.DAT", "Bo-o", BaseFailed},
    {"unlock GAME_1", "BNBN", nullptr},
    {"statAt GAME_1/LIGLOB.DAT", "BN-o", LiglobFailed},
    {"statAt GAME_1/LIGLOB.DAT", "BNBN", nullptr},
    {"statAt GAME_1/LIGLOB.BAK", "BNBN", nullptr},
    {"statAt GAME_1/LIGLOB.BAK", "BN-o", LiglobBackupFailed},
    {"lock GAME_1", "BNBN", nullptr},
    {"unlinkAt GAME_1/.LIGLOB.BAK.kelpmark-new", "BNBN", nullptr},
    {"openAt GAME_1/.LIGLOB.BAK.kelpmark-new", "BN-o", LiglobBackupFailed},
    {"write .LIGLOB.BAK.kelpmark-new 148", "BN-o", LiglobBackupFailed},
    {"stat .LIGLOB.BAK.kelpmark-new", "BN-o", LiglobBackupFailed},
    {"syncFile .LIGLOB.BAK.kelpmark-new", "BN-o", LiglobBackupFailed},
    {"close .LIGLOB.BAK.kelpmark-new", "BN-o", LiglobBackupFailed},
    {"renameAt GAME_1/.LIGLOB.BAK.kelpmark-new GAME_1/LIGLOB.BAK", "BN-o", LiglobBackupFailed},
    {"unlock GAME_1", "BNBN", nullptr},
    {"statAt GAME_1/LIGLOB.DAT", "BNBo", LiglobFailed},
    {"statAt GAME_1/LIGLOB.DAT", "BNBo", LiglobFailed},
    {"lock GAME_1", "BNBN", nullptr},
    {"unlinkAt GAME_1/.LIGLOB.DAT.kelpmark-new", "BNBN", nullptr},
    {"openAt GAME_1/.LIGLOB.DAT.kelpmark-new", "BNBo", LiglobFailed},
    {"write .LIGLOB.DAT.kelpmark-new 148", "BNBo", LiglobFailed},
    {"stat .LIGLOB.DAT.kelpmark-new", "BNBo", LiglobFailed},
    {"syncFile .LIGLOB.DAT.kelpmark-new", "BNBo", LiglobFailed},
    {"close .LIGLOB.DAT.kelpmark-new", "BNBo", LiglobFailed},
    {"renameAt GAME_1/.LIGLOB.DAT.kelpmark-new GAME_1/LIGLOB.DAT", "BNBo", LiglobFailed},
    {"unlock GAME_1", "BNBN", nullptr},
    // The renames are made but may not outlive a power cut: the last file
    // written is named, and Save stays enabled to try again.
    {"syncFolder GAME_1", "BNBN", LiglobFailed},
    {"close GAME_1", "BNBN", nullptr},
};

// The four files as the Save left them, in the letters of Failures.
std::string FilesLeft(const QString& folder, const Image& base, const Image& newBase, const Image& liglob,
                      const Image& newLiglob)
{
    std::string left;
    for (const auto& [name, old, written] :
         {std::tuple{"BASE.BAK", &base, &base}, std::tuple{"BASE.DAT", &base, &newBase},
          std::tuple{"LIGLOB.BAK", &liglob, &liglob}, std::tuple{"LIGLOB.DAT", &liglob, &newLiglob}}) {
        const QString path = folder + u'/' + QString::fromLatin1(name);
        const bool backup = QString::fromLatin1(name).endsWith(QStringLiteral(".BAK"));
        if (!QFileInfo::exists(path)) {
            left += '-';
            continue;
        }
        const Image now = TempGame::ReadFile(path);
        left += backup ? (now == *old ? 'B' : '?') : now == *old ? 'o' : now == *written ? 'N' : '?';
    }
    return left;
}

// Each call of the Save fails in turn, as the system fails it (EIO), on a
// fresh copy of the slot.
TEST(FailingCallTest, EveryCallOfASaveFailingLeavesEachFileOldOrNewAndNamesTheFile)
{
    for (std::size_t at = 0; at < std::size(Failures); ++at) {
        const Failure& failure = Failures[at];
        const std::string where = "call " + std::to_string(at) + ", " + failure.call;
        TempGame game{TempGame::Place::Memory};
        game.WriteSlot(1);
        const QString folder = game.Dir() + QStringLiteral("/GAME_1");
        const Image base = TempGame::ReadFile(folder + QStringLiteral("/BASE.DAT"));
        const Image liglob = TempGame::ReadFile(folder + QStringLiteral("/LIGLOB.DAT"));
        FakePrompter prompter;
        EditorSession session{prompter};
        ASSERT_FALSE(session.LoadGame().None());
        prompter.Answers({QStringLiteral("Kelp Forest"), QStringLiteral("7654321")});
        ASSERT_FALSE(session.ChangeBaseName().None());
        ASSERT_FALSE(session.ChangeMoney().None());

        Recorder record;
        record.failAt = at;
        recorder = &record;
        {
            const SystemCalls::Using calls(Recording);
            (void)session.Save(true);
        }
        recorder = nullptr;
        ASSERT_GT(record.calls.size(), at) << where;
        ASSERT_EQ(record.calls[at], failure.call) << where;
        EXPECT_EQ(FilesLeft(folder, base, session.Store().File(FileId::Base).working, liglob,
                            session.Store().File(FileId::Liglob).working),
                  failure.files)
            << where;
        if (failure.message == nullptr) {
            EXPECT_TRUE(prompter.messages.empty()) << where;
            EXPECT_FALSE(session.SaveEnabled()) << where;
        } else {
            EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(failure.message)}) << where;
            EXPECT_TRUE(session.SaveEnabled()) << where;
        }
        // Nothing but the slot's own files and the backups made.
        EXPECT_EQ(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral("kelpmark")), QStringList())
            << where;
    }
}

// A file system that cannot sync a folder at all says so: the Save is done.
TEST_F(DurabilityTest, AFolderThatCannotBeSyncedCountsAsSynced)
{
    LoadAndEdit();
    for (const int answer : {ENOTSUP, EINVAL}) {
        prompter.Answer(QStringLiteral("Kelp Forest %1").arg(answer));
        ASSERT_FALSE(session.ChangeBaseName().None());
        Recorder record;
        record.failOn = "syncFolder GAME_1";
        record.failWith = answer;
        EXPECT_TRUE(Save(record)) << answer;
        EXPECT_EQ(std::count(record.calls.begin(), record.calls.end(), record.failOn), 1) << answer;
        EXPECT_TRUE(prompter.messages.empty()) << answer;
    }
}

} // namespace

#else

TEST(DurabilityTest, SyncsEachNewFileBeforeItsRenameAndTheFolderAfterTheLast)
{
    SKIP_IN_PORTABLE_STORE("the folder is synced after the last rename, and every call of a Save is seen and "
                           "failed through the store's table of system calls (Qt opens no folder to sync)");
}

#endif
