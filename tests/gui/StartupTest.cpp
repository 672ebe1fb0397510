#include "GuiHelpers.h"

#include "ui/windows/MainWindow.h"
#include "app/Startup.h"
#include "session/EditorSession.h"
#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The built editor, started as a player starts it: no display at all, and no
// platform chosen for Qt, so that anything needing one fails.
struct ProcessRun {
    int status = -1;
    QString out;
    QString err;
};

ProcessRun RunEditorProcess(const QStringList& arguments, const QString& workingDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(KELPMARK_EDIT_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << "the editor did not end: " << arguments.join(u' ').toStdString();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    ProcessRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A folder to start the process in, holding a file and a game folder.
class CommandLineProcessTest : public testing::Test {
protected:
    CommandLineProcessTest()
    {
        QFile file(dir.filePath(QStringLiteral("a-file")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("game")));
    }
    QTemporaryDir dir;
};

TEST_F(CommandLineProcessTest, HelpAndVersionNeedNoDisplay)
{
    const ProcessRun help = RunEditorProcess({QStringLiteral("--help")}, dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: "))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("[options] [GAME_DIR]\n"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("  --choose-folder  "))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("\nSubs (View, Subs..., Ctrl+B):\n  Refuels, repairs and rearms ")))
        << help.out.toStdString();
    EXPECT_EQ(help.err, QString());
    EXPECT_EQ(RunEditorProcess({QStringLiteral("-h")}, dir.path()).out, help.out);

    for (const QStringList& arguments : {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("-v")},
                                         // Qt's own options are taken, and left to Qt.
                                         QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                     QStringLiteral("--version")}}) {
        const ProcessRun version = RunEditorProcess(arguments, dir.path());
        EXPECT_EQ(version.status, 0) << arguments.join(u' ').toStdString();
        EXPECT_EQ(version.out, QStringLiteral("Kelpmark Edit 1.0.0\n")) << arguments.join(u' ').toStdString();
        EXPECT_EQ(version.err, QString()) << arguments.join(u' ').toStdString();
    }
}

struct BadStart {
    const char* name;
    QStringList arguments;
    const char* message;
};

void PrintTo(const BadStart& start, std::ostream* out)
{
    *out << start.name;
}

class BadCommandLineTest : public CommandLineProcessTest, public testing::WithParamInterface<BadStart> {};

// Every refusal is one line on standard error and status 2, before any window.
TEST_P(BadCommandLineTest, ExitsWithStatusTwoAndOneLine)
{
    const ProcessRun run = RunEditorProcess(GetParam().arguments, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(run.out, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BadCommandLineTest,
    testing::Values(
        BadStart{"Missing", {QStringLiteral("missing")}, "kelpmark-edit: no such folder: \"missing\"\n"},
        BadStart{"File", {QStringLiteral("a-file")}, "kelpmark-edit: not a folder: \"a-file\"\n"},
        BadStart{"FileAsFolder", {QStringLiteral("a-file/")},
                 "kelpmark-edit: no such folder: \"a-file/\"\n"},
        BadStart{"Empty", {QString()}, "kelpmark-edit: no such folder: \"\"\n"},
        BadStart{"ChooserWithMissing", {QStringLiteral("--choose-folder"), QStringLiteral("missing")},
                 "kelpmark-edit: no such folder: \"missing\"\n"},
        // A hostile name cannot break the message into lines or start a new one.
        BadStart{"ControlCharacters", {QString::fromUtf8("two\nlines\r\x1b[2J\u2028<b>")},
                 "kelpmark-edit: no such folder: \"two\\x0alines\\x0d\\x1b[2J\\u2028<b>\"\n"},
        BadStart{"TwoFolders", {QStringLiteral("game"), QStringLiteral("game")},
                 "kelpmark-edit: one game folder only, not 2. See --help.\n"},
        BadStart{"UnknownOption", {QStringLiteral("--bogus")},
                 "kelpmark-edit: Unknown option 'bogus'. See --help.\n"},
        BadStart{"QtOptionWithoutValue", {QStringLiteral("-platform")},
                 "kelpmark-edit: Missing value after '-platform'. See --help.\n"}),
    [](const testing::TestParamInfo<BadStart>& info) { return std::string(info.param.name); });

// Parses as main() does, the arguments as the system's bytes, into strings.
CommandLine Read(const QByteArrayList& arguments, QString& out, QString& err)
{
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    return ReadCommandLine(QByteArrayList{QByteArrayLiteral("kelpmark-edit")} + arguments, outStream, errStream);
}

CommandLine Read(const QStringList& arguments, QString& out, QString& err)
{
    QByteArrayList bytes;
    for (const QString& argument : arguments)
        bytes.append(QFile::encodeName(argument));
    return Read(bytes, out, err);
}

// The save-info line of the fixture's slot 1, once loaded.
constexpr const char* LoadedLine = "Save Info:  TRENCH  14:30  Mar 7 2041";

void WriteFixture(TempGame& game)
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    DemoGame::SetSaveInfo(slot[FileId::SaveInfo], "TRENCH", 2041, 2, 7, 14, 30);
    game.WriteSlot(1, slot);
}

// Load Game in a fresh main window, as the player presses it; the save-info line it shows.
QString LoadInNewWindow(FakePrompter& prompter)
{
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    Click(Find<QPushButton>(window, "cmdLoad"));
    return Find<QLabel>(window, "lblSave")->text();
}

TEST(CommandLineTest, FolderArgumentIsWhereLoadGameReads)
{
    TempGame game;
    WriteFixture(game);
    const QString gameDir = QDir(game.Dir()).canonicalPath();
    QTemporaryDir elsewhere;

    // Absolute, and relative to the directory the editor was started in.
    const QDir parent = QFileInfo(gameDir).dir();
    for (const auto& [startDir, argument] :
         {std::pair{elsewhere.path(), gameDir}, std::pair{parent.path(), QFileInfo(gameDir).fileName()}}) {
        ASSERT_TRUE(QDir::setCurrent(startDir));
        QString out;
        QString err;
        const CommandLine line = Read({argument}, out, err);
        EXPECT_FALSE(line.exitStatus.has_value()) << err.toStdString();
        EXPECT_EQ(line.request.gameDir, gameDir);
        EXPECT_FALSE(line.request.chooseFolder);
        EXPECT_EQ(QDir::currentPath(), gameDir);
        EXPECT_EQ(out + err, QString());

        FakePrompter prompter;
        EXPECT_EQ(LoadInNewWindow(prompter), QString::fromLatin1(LoadedLine)) << argument.toStdString();
        EXPECT_EQ(prompter.MessageTexts(), QStringList());
    }

    // No argument: the directory stays the one started in, as always.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QString out;
    QString err;
    const CommandLine line = Read({QStringLiteral("--choose-folder")}, out, err);
    EXPECT_FALSE(line.exitStatus.has_value());
    EXPECT_TRUE(line.request.chooseFolder);
    EXPECT_EQ(line.request.gameDir, QString());
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());
}

// The chooser's settings and the home folder it first opens in, both in a
// temporary folder for the test.
class FolderChooserTest : public testing::Test {
protected:
    FolderChooserTest()
        : m_oldConfig(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        , m_oldHome(qgetenv("HOME"))
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        qputenv("HOME", home.path().toLocal8Bit());
        WriteFixture(game);
        gameDir = QDir(game.Dir()).canonicalPath();
        EXPECT_TRUE(QDir::setCurrent(startDir.path()));
    }
    ~FolderChooserTest() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_oldConfig);
        qputenv("HOME", m_oldHome);
    }

    QString SettingsFile() const { return config.filePath(QStringLiteral("kelpmark-edit/kelpmark-edit.conf")); }

    // Answers the chooser once it is up: checks where it opened, then acts on it.
    void WhenChooser(const QString& expectedDir, std::function<void(QFileDialog*)> act)
    {
        WhenModal([expectedDir, act](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "not the folder chooser";
            EXPECT_EQ(dialog->windowTitle(),
                      QStringLiteral("Choose the game's folder (the one that holds GAME_1 to GAME_10)"));
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), expectedDir);
            // Keys go where the player's would: to the widget with the focus.
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            act(dialog);
        });
    }

    // What a player does: types the folder into the chooser's text box and presses Return.
    static void TypeFolder(const QString& path)
    {
        TypeText(QApplication::focusWidget(), path);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    QTemporaryDir config;
    QTemporaryDir home;
    QTemporaryDir startDir;
    TempGame game;
    QString gameDir;
    FakePrompter prompter;

private:
    QString m_oldConfig;
    QByteArray m_oldHome;
};

TEST_F(FolderChooserTest, CancelledChooserEndsTheStartAndRemembersNothing)
{
    WhenChooser(QDir(home.path()).canonicalPath(),
                [](QFileDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ChooseGameFolder(prompter), FolderChoice::Cancelled);
    EXPECT_EQ(QDir::currentPath(), QDir(startDir.path()).canonicalPath());
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_EQ(prompter.MessageTexts(), QStringList());
}

TEST_F(FolderChooserTest, ChosenFolderIsEnteredAndOfferedFirstNextTime)
{
    WhenChooser(QDir(home.path()).canonicalPath(), [this](QFileDialog*) { TypeFolder(gameDir); });
    ASSERT_EQ(ChooseGameFolder(prompter), FolderChoice::Chosen);
    EXPECT_EQ(QDir::currentPath(), gameDir);
    FakePrompter loadPrompter;
    EXPECT_EQ(LoadInNewWindow(loadPrompter), QString::fromLatin1(LoadedLine));
    EXPECT_EQ(loadPrompter.MessageTexts(), QStringList());

    // The one setting, and nothing else, in the editor's own file.
    {
        QSettings stored(SettingsFile(), QSettings::IniFormat);
        EXPECT_EQ(stored.allKeys(), QStringList{QStringLiteral("lastFolder")});
        EXPECT_EQ(stored.value(QStringLiteral("lastFolder")).toString(), gameDir);
    }

    // Next start: the chooser opens in that folder; cancelled, it changes nothing.
    ASSERT_TRUE(QDir::setCurrent(startDir.path()));
    WhenChooser(gameDir, [](QFileDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ChooseGameFolder(prompter), FolderChoice::Cancelled);
    EXPECT_EQ(QDir::currentPath(), QDir(startDir.path()).canonicalPath());
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("lastFolder")).toString(), gameDir);

    // A remembered folder that has gone: the chooser opens in the home folder.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("gone/GAME_1")));
    const QString gone = QDir(home.path()).canonicalPath() + QStringLiteral("/gone");
    WhenChooser(gameDir, [gone](QFileDialog*) { TypeFolder(gone); });
    ASSERT_EQ(ChooseGameFolder(prompter), FolderChoice::Chosen);
    ASSERT_TRUE(QDir::setCurrent(startDir.path()));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    WhenChooser(QDir(home.path()).canonicalPath(),
                [](QFileDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ChooseGameFolder(prompter), FolderChoice::Cancelled);
    EXPECT_EQ(prompter.MessageTexts(), QStringList());
}

// The folder the process is in, as the system's bytes.
QByteArray CurrentDirBytes()
{
    char path[4096];
    return ::getcwd(path, sizeof path) != nullptr ? QByteArray(path) : QByteArray();
}

QByteArray CanonicalBytes(const QString& path)
{
    return QFile::encodeName(QDir(path).canonicalPath());
}

// A game folder named in Latin-1, as an old archive unpacks it: the byte 0xe9
// is no UTF-8, and no QString can name it.
constexpr const char* Latin1Name = "lat\xe9in";

class CommandLineFolderTest : public testing::Test {
protected:
    CommandLineFolderTest() { EXPECT_TRUE(QDir::setCurrent(dir.path())); }
    // Removed by their bytes, which QTemporaryDir cannot spell.
    ~CommandLineFolderTest() override
    {
        (void)QDir::setCurrent(QDir::tempPath());
        for (auto made = m_made.rbegin(); made != m_made.rend(); ++made)
            ::rmdir(made->constData());
    }

    // Makes a folder below the test's folder by its bytes, with the fixture's
    // slot 1 in it when asked.
    QByteArray MakeFolder(const QByteArray& name, bool withGame)
    {
        const QByteArray path = CanonicalBytes(dir.path()) + '/' + name;
        EXPECT_EQ(::mkdir(path.constData(), 0755), 0) << path.toStdString();
        m_made.push_back(path);
        if (withGame) {
            m_made.push_back(path + "/GAME_1");
            EXPECT_EQ(::mkdir(m_made.back().constData(), 0755), 0);
        }
        return path;
    }

    QTemporaryDir dir;
    QString out;
    QString err;

private:
    std::vector<QByteArray> m_made;
};

TEST_F(CommandLineFolderTest, NameThatIsNotUtf8IsEnteredByItsBytes)
{
    const QByteArray folder = MakeFolder(Latin1Name, true);
    const QString shown = QString::fromUtf8(QFile::encodeName(QDir(dir.path()).canonicalPath())) +
                          QString::fromUtf8("/lat\xef\xbf\xbdin");

    // Absolute, relative, and "." when started inside it; after Qt's own
    // options with their values, and after "--".
    const QByteArray parent = CanonicalBytes(dir.path());
    const QByteArray name(Latin1Name);
    for (const auto& [startIn, arguments] :
         {std::pair{parent, QByteArrayList{folder}}, std::pair{parent, QByteArrayList{name}},
          std::pair{folder, QByteArrayList{"."}},
          std::pair{parent, QByteArrayList{"-style", "fusion", "--platform=offscreen", name}},
          std::pair{parent, QByteArrayList{"--choose-folder", "--", name}}}) {
        ASSERT_EQ(::chdir(startIn.constData()), 0);
        out.clear();
        err.clear();
        const CommandLine line = Read(arguments, out, err);
        EXPECT_FALSE(line.exitStatus.has_value()) << err.toStdString();
        EXPECT_EQ(CurrentDirBytes(), folder) << arguments.join(' ').toStdString();
        EXPECT_EQ(line.request.gameDir, shown);
        EXPECT_EQ(out + err, QString());
    }

    // Missing: the message shows the name with a replacement character.
    ASSERT_EQ(::chdir(CanonicalBytes(dir.path()).constData()), 0);
    const CommandLine missing = Read(QByteArrayList{"gone-\xe9"}, out, err);
    EXPECT_EQ(missing.exitStatus, UsageError);
    EXPECT_EQ(err, QString::fromUtf8("kelpmark-edit: no such folder: \"gone-\xef\xbf\xbd\"\n"));
}

TEST_F(CommandLineFolderTest, FolderWithoutSavedGamesIsOpenedWithOneLine)
{
    const QByteArray empty = MakeFolder("empty", false);
    const CommandLine line = Read(QByteArrayList{QByteArrayLiteral("--choose-folder"), QByteArrayLiteral("empty")},
                                  out, err);
    EXPECT_FALSE(line.exitStatus.has_value());
    EXPECT_EQ(CurrentDirBytes(), empty);
    EXPECT_EQ(err, QStringLiteral("kelpmark-edit: \"empty\" holds no saved games (GAME_1 to GAME_10); "
                                  "it is opened all the same.\n"));
    EXPECT_EQ(out, QString());
}

TEST_F(CommandLineFolderTest, OneGameFolderInsideIsUsed)
{
    const QByteArray install = MakeFolder("install", false);
    const QByteArray game = MakeFolder(QByteArray("install/") + Latin1Name, true);
    MakeFolder("install/CD", false);
    const CommandLine line = Read(QByteArrayList{install}, out, err);
    EXPECT_FALSE(line.exitStatus.has_value());
    EXPECT_EQ(CurrentDirBytes(), game);
    EXPECT_TRUE(line.request.gameDir.endsWith(QString::fromUtf8("/install/lat\xef\xbf\xbdin")))
        << line.request.gameDir.toStdString();
    EXPECT_EQ(out + err, QString());
}

// The built program given the name's bytes as its argument, as a shell passes
// them: it opens the folder (here one without saved games, which it says)
// rather than refusing a mangled name.
TEST_F(CommandLineFolderTest, ProgramTakesTheArgumentsOwnBytes)
{
    MakeFolder(Latin1Name, false);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'lat\\351in')\""),
                   QStringLiteral(KELPMARK_EDIT_PROGRAM)});
    QByteArray errors;
    QElapsedTimer timer;
    timer.start();
    while (!errors.contains('\n') && process.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
        process.waitForReadyRead(100);
        errors += process.readAllStandardError();
    }
    EXPECT_EQ(process.state(), QProcess::Running) << "status " << process.exitCode();
    process.kill();
    process.waitForFinished();
    errors += process.readAllStandardError();
    // Its first line; Qt's own notes on the offscreen platform may follow.
    EXPECT_EQ(QString::fromUtf8(errors.left(errors.indexOf('\n') + 1)),
              QString::fromUtf8("kelpmark-edit: \"lat\xef\xbf\xbdin\" holds no saved games (GAME_1 to GAME_10); "
                                "it is opened all the same.\n"));
}

TEST(OpenFolderTitleTest, NamesTheFolderOnOneLineAsPlainText)
{
    EXPECT_EQ(OpenFolderTitle(QStringLiteral("Saved Game Editor"), QString::fromUtf8("/g/lat\xef\xbf\xbdin")),
              QString::fromUtf8("Saved Game Editor \xe2\x80\x94 /g/lat\xef\xbf\xbdin"));
    // "[*]" is the title's mark for unsaved changes; a line break would split it.
    EXPECT_EQ(OpenFolderTitle(QStringLiteral("Saved Game Editor"), QStringLiteral("/g/[*]\n<b>x</b>")),
              QString::fromUtf8("Saved Game Editor \xe2\x80\x94 /g/[*][*]\\x0a<b>x</b>"));
    // A mark that turns the text's direction would show the name reversed.
    EXPECT_EQ(OpenFolderTitle(QStringLiteral("Saved Game Editor"), QString::fromUtf8("/g/\xe2\x80\xaegnp.exe")),
              QString::fromUtf8("Saved Game Editor \xe2\x80\x94 /g/\\u202egnp.exe"));
}

// The chooser's second showing on a folder that holds no saved games.
class ChooserAgainTest : public FolderChooserTest {
protected:
    ChooserAgainTest()
    {
        // Two folders inside with slots: which is the game's is the player's to say.
        EXPECT_TRUE(QDir(empty.path()).mkpath(QStringLiteral("MAPS/GAME_1")));
        EXPECT_TRUE(QDir(empty.path()).mkpath(QStringLiteral("OLD/game_2")));
        EXPECT_TRUE(QDir(empty.path()).mkdir(QStringLiteral("GAME_11")));
        emptyDir = QDir(empty.path()).canonicalPath();
    }

    // Chooses the folder without saved games; then, on the chooser shown
    // again, checks its line and does `then`.
    void ChooseEmptyThen(std::function<void()> then)
    {
        WhenChooser(QDir(home.path()).canonicalPath(), [this, then](QFileDialog* first) {
            auto* line = first->findChild<QLabel*>(QStringLiteral("lblNoSavedGames"));
            ASSERT_NE(line, nullptr);
            EXPECT_FALSE(line->isVisible());
            TypeFolder(emptyDir);
            WhenChooser(emptyDir, [first, line, then](QFileDialog* again) {
                EXPECT_EQ(again, first);
                EXPECT_TRUE(line->isVisible());
                EXPECT_EQ(line->text(), QStringLiteral("This folder holds no saved games (GAME_1 to GAME_10). "
                                                       "Choose the game's folder, the one that holds them."));
                EXPECT_EQ(line->textFormat(), Qt::PlainText);
                EXPECT_EQ(again->accessibleDescription(), line->text());
                // Over the chooser's own widgets.
                auto* lookIn = again->findChild<QWidget*>(QStringLiteral("lookInCombo"));
                ASSERT_NE(lookIn, nullptr);
                EXPECT_LE(line->mapTo(again, QPoint(0, line->height())).y(), lookIn->mapTo(again, QPoint()).y());
                then();
            });
        });
    }

    QTemporaryDir empty;
    QString emptyDir;
};

TEST_F(ChooserAgainTest, FolderWithoutSavedGamesShowsTheLineAndTheChooserAgain)
{
    ChooseEmptyThen([this] { TypeFolder(gameDir); });
    ASSERT_EQ(ChooseGameFolder(prompter), FolderChoice::Chosen);
    EXPECT_EQ(QDir::currentPath(), gameDir);
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("lastFolder")).toString(), gameDir);
    EXPECT_EQ(prompter.MessageTexts(), QStringList());
}

TEST_F(ChooserAgainTest, CancelOnTheSecondShowingQuits)
{
    ChooseEmptyThen([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ChooseGameFolder(prompter), FolderChoice::Cancelled);
    EXPECT_EQ(QDir::currentPath(), QDir(startDir.path()).canonicalPath());
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_EQ(prompter.MessageTexts(), QStringList());
}

// A player who chose the game's install folder: the one folder inside it
// that holds the saves is opened, and remembered.
TEST_F(FolderChooserTest, OneGameFolderInsideTheChosenOneIsUsed)
{
    QTemporaryDir install;
    const QString installDir = QDir(install.path()).canonicalPath();
    ASSERT_TRUE(QDir(installDir).mkpath(QStringLiteral("XCOM")));
    ASSERT_TRUE(QDir(installDir).mkpath(QStringLiteral("CD/DATA")));
    ASSERT_TRUE(QDir().rename(gameDir + QStringLiteral("/GAME_1"), installDir + QStringLiteral("/XCOM/GAME_1")));

    WhenChooser(QDir(home.path()).canonicalPath(), [installDir](QFileDialog*) { TypeFolder(installDir); });
    ASSERT_EQ(ChooseGameFolder(prompter), FolderChoice::Chosen);
    const QString opened = installDir + QStringLiteral("/XCOM");
    EXPECT_EQ(QDir::currentPath(), opened);
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("lastFolder")).toString(), opened);
    FakePrompter loadPrompter;
    EXPECT_EQ(LoadInNewWindow(loadPrompter), QString::fromLatin1(LoadedLine));
    EXPECT_EQ(loadPrompter.MessageTexts(), QStringList());
    EXPECT_EQ(prompter.MessageTexts(), QStringList());
}

} // namespace
