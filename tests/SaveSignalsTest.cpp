// What the program's start-up does to signals, seen in child processes: a
// write past the file size limit (set in the child alone, with SIGXFSZ at its
// default as a shell leaves it) is a failed write with its message, not the
// end of the program; and the built program ends by SIGTERM, SIGINT and SIGHUP
// as it always did while it is not saving.
#include "session/EditorSession.h"
#include "store/SaveSignals.h"
#include "support/ChildProcess.h"
#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct LimitCase {
    const char* what;
    bool makeBackups;
    rlim_t limit;        // bytes a file may have in the child
    const char* message; // the one message of the Save that fails
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.what;
}

// liglob.dat is 148 bytes: a limit below that fails its backup, or the file
// itself when no backup is made.
const LimitCase LimitCases[] = {
    {"the backup over the limit", true, 0,
     "File (LIGLOB.BAK) could not be written, make sure the program is in the X-Com directory."},
    {"the file over the limit", false, 100,
     "File (liglob.dat) could not be found, make sure the program is in the X-Com directory."},
};

class FileSizeLimitTest : public testing::TestWithParam<LimitCase> {};

// The child: the program's start-up, a money edit and a Save under the limit,
// then a second Save once the limit is raised again. It writes what it was
// told and whether Save stayed enabled into the pipe, and exits with 0 when
// it got that far.
[[noreturn]] void SaveUnderLimit(const LimitCase& c, int reportPipe)
{
    ChildProcess::ResetSignals();
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(10);
    const rlim_t hard = limit.rlim_max;
    limit.rlim_cur = c.limit;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(11);
    SaveSignals::SetUp();
    FakePrompter prompter(FakePrompter::WhenEmpty::Cancel);
    prompter.Answer(QStringLiteral("1234567"));
    EditorSession session(prompter);
    session.LoadGame();
    session.ChangeMoney();
    if (!session.SaveEnabled())
        _exit(12);
    session.Save(c.makeBackups);
    QString report;
    for (const FakePrompter::Message& message : prompter.messages)
        report += message.title + u'|' + message.text + u'\n';
    report += session.SaveEnabled() ? QStringLiteral("Save enabled\n") : QStringLiteral("Save disabled\n");
    limit.rlim_cur = hard;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(13);
    session.Save(c.makeBackups);
    report += session.SaveEnabled() ? QStringLiteral("then Save enabled\n") : QStringLiteral("then Save disabled\n");
    const QByteArray bytes = report.toUtf8();
    if (write(reportPipe, bytes.constData(), static_cast<std::size_t>(bytes.size())) != bytes.size())
        _exit(14);
    _exit(0);
}

TEST_P(FileSizeLimitTest, IsAFailedWriteWithItsMessageAndTheProgramGoesOn)
{
    const LimitCase& c = GetParam();
    TempGame game;
    game.WriteSlot(1);
    const QString folder = game.Dir() + QStringLiteral("/GAME_1");
    const std::vector<std::uint8_t> liglob = TempGame::ReadFile(folder + QStringLiteral("/LIGLOB.DAT"));
    ASSERT_EQ(liglob.size(), 148u);
    const QStringList before = TempGame::Entries(folder);

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        SaveUnderLimit(c, report[1]);
    }
    close(report[1]);
    const std::optional<std::string> said = ChildProcess::ReadAll(report[0]);
    close(report[0]);
    const auto status = ChildProcess::Wait(child);
    if (!status)
        kill(child, SIGKILL);
    ASSERT_TRUE(status) << "the child hangs";
    ASSERT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the child " << ChildProcess::Describe(*status);
    ASSERT_TRUE(said);
    EXPECT_EQ(QString::fromStdString(*said), QStringLiteral("Kelpmark Edit|") + QString::fromLatin1(c.message)
                                                 + QStringLiteral("\nSave enabled\nthen Save disabled\n"));

    // The second Save, with room again, wrote the file whole, and its backup
    // from the file as loaded; nothing else is left in the slot.
    std::vector<std::uint8_t> saved = liglob;
    saved[0] = 0x87;
    saved[1] = 0xD6;
    saved[2] = 0x12;
    saved[3] = 0x00;
    EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/LIGLOB.DAT")), saved);
    QStringList after = before;
    if (c.makeBackups) {
        EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/LIGLOB.BAK")), liglob);
        after.append(QStringLiteral("LIGLOB.BAK"));
        after.sort();
    }
    EXPECT_EQ(TempGame::Entries(folder), after);
}

INSTANTIATE_TEST_SUITE_P(Writes, FileSizeLimitTest, testing::ValuesIn(LimitCases),
                         [](const auto& info) { return info.param.makeBackups ? "Backup" : "File"; });

#if defined(__linux__)

// A line of the process's status, as the kernel gives it: a mask of signals.
std::optional<unsigned long long> SignalMask(pid_t process, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            bool ok = false;
            const unsigned long long mask = line.mid(prefix.size()).trimmed().toULongLong(&ok, 16);
            return ok ? std::optional(mask) : std::nullopt;
        }
    }
    return std::nullopt;
}

constexpr unsigned long long Bit(int signal)
{
    return 1ull << (signal - 1);
}

struct EndCase {
    const char* name;
    int signal;          // sent once the program is up
    bool hangUpIgnored;  // started with SIGHUP ignored, as nohup starts it
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class BuiltProgramSignalTest : public testing::TestWithParam<EndCase> {};

TEST_P(BuiltProgramSignalTest, EndsByTheSignalOutsideSaveAndIgnoresTheFileSizeSignal)
{
    const EndCase& c = GetParam();
    TempGame game;
    game.WriteSlot(1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ChildProcess::ResetSignals();
        if (c.hangUpIgnored)
            std::signal(SIGHUP, SIG_IGN);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(KELPMARK_EDIT_PROGRAM, KELPMARK_EDIT_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Up once its handler for SIGTERM is there, which main() sets first.
    std::optional<unsigned long long> caught;
    const auto deadline = std::chrono::steady_clock::now() + ChildProcess::Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        caught = SignalMask(child, "SigCgt");
        if (caught && (*caught & Bit(SIGTERM)) != 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::optional<unsigned long long> ignored = SignalMask(child, "SigIgn");
    kill(child, c.signal);
    const auto status = ChildProcess::Wait(child);
    if (!status)
        kill(child, SIGKILL);
    ASSERT_TRUE(caught && (*caught & Bit(SIGTERM)) != 0) << "the program never set its handler";
    ASSERT_TRUE(ignored);
    EXPECT_NE(*ignored & Bit(SIGXFSZ), 0u) << "SIGXFSZ is not ignored";
    EXPECT_NE(*caught & Bit(SIGINT), 0u);
    // A signal ignored from the start stays ignored.
    EXPECT_EQ(*caught & Bit(SIGHUP), c.hangUpIgnored ? 0u : Bit(SIGHUP));
    EXPECT_EQ(*ignored & Bit(SIGHUP), c.hangUpIgnored ? Bit(SIGHUP) : 0u);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal)
        << "the program " << ChildProcess::Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(Signals, BuiltProgramSignalTest,
                         testing::Values(EndCase{"Term", SIGTERM, false}, EndCase{"Int", SIGINT, false},
                                         EndCase{"Hup", SIGHUP, false},
                                         EndCase{"TermWithHupIgnored", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

#endif

} // namespace
