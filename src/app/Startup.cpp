#include "app/Startup.h"

#include "session/EditorSession.h"
#include "ui/MainWindow.h"
#include "ui/OverflowIcons.h"
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <QTextStream>

#include <cstdio>

namespace {

const QString ProgramName = QStringLiteral("kelpmark-edit");
const QString LastFolderKey = QStringLiteral("lastFolder");

// Options that QGuiApplication and QApplication take from the command line
// themselves; the parser accepts them so that QApplication can have them.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},   {"qwindowtitle", true},  {"session", true},
    {"display", true},    {"geometry", true},           {"style", true},         {"stylesheet", true},
    {"reverse", false},   {"widgetcount", false},
};

// A name as one line of plain text: control characters and line separators,
// which a hostile folder name may hold, are written as escapes.
QString OneLine(const QString& name)
{
    QString line;
    for (const QChar c : name) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            line += c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                        : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            line += c;
        }
    }
    return line;
}

// The one setting: the folder chosen last time, in the user's own settings.
QSettings FolderSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, ProgramName, ProgramName);
}

} // namespace

void SetApplicationNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kelpmark Edit"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELPMARK_VERSION));
}

bool EnterGameFolder(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    const QString shown = QLatin1Char('"') + OneLine(path) + QLatin1Char('"');
    if (path.isEmpty() || !info.exists()) {
        reason = QStringLiteral("no such folder: %1").arg(shown);
        return false;
    }
    if (!info.isDir()) {
        reason = QStringLiteral("not a folder: %1").arg(shown);
        return false;
    }
    if (!QDir::setCurrent(path)) {
        reason = QStringLiteral("cannot enter the folder %1").arg(shown);
        return false;
    }
    return true;
}

CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    // Qt's own options come with one dash and a whole word (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Edits the bases, money, names and diplomacy of the saved games in a game's folder."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    const QCommandLineOption choose(QStringLiteral("choose-folder"),
                                    QStringLiteral("Without GAME_DIR, asks for the game's folder first, "
                                                   "opening in the folder chosen last time."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(choose);
    for (const QtOption& option : QtOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(option.name));
        if (option.takesValue)
            qtOption.setValueName(QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    parser.addPositionalArgument(QStringLiteral("GAME_DIR"),
                                 QStringLiteral("The game's folder, the one that holds GAME_1 to GAME_10. "
                                                "The editor starts in it."),
                                 QStringLiteral("[GAME_DIR]"));

    CommandLine line;
    const auto fail = [&](const QString& reason) {
        err << ProgramName << ": " << reason << "\n";
        err.flush();
        line.exitStatus = UsageError;
        return line;
    };
    if (!parser.parse(arguments))
        return fail(OneLine(parser.errorText()) + QStringLiteral(" See --help."));
    if (parser.isSet(help)) {
        out << parser.helpText();
        out.flush();
        line.exitStatus = 0;
        return line;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << "\n";
        out.flush();
        line.exitStatus = 0;
        return line;
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return fail(QStringLiteral("one game folder only, not %1. See --help.").arg(folders.size()));

    line.request.chooseFolder = parser.isSet(choose);
    if (!folders.isEmpty()) {
        QString reason;
        if (!EnterGameFolder(folders.front(), reason))
            return fail(reason);
        line.request.gameDir = QDir::currentPath();
    }
    return line;
}

FolderChoice ChooseGameFolder(Prompter& prompter, QWidget* parent)
{
    QSettings settings = FolderSettings();
    const QString last = settings.value(LastFolderKey).toString();
    const QString start = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
    const QString chosen = QFileDialog::getExistingDirectory(parent, ChooseFolderTitle, start);
    if (chosen.isEmpty())
        return FolderChoice::Cancelled;
    QString reason;
    if (!EnterGameFolder(chosen, reason)) {
        prompter.Tell(QStringLiteral("The game's folder cannot be used: %1.").arg(reason),
                      QStringLiteral("Kelpmark Edit"));
        return FolderChoice::Failed;
    }
    // Only a convenience for the next start: a setting that cannot be written
    // leaves the chooser opening in the home folder, nothing worse.
    settings.setValue(LastFolderKey, QDir::currentPath());
    settings.sync();
    return FolderChoice::Chosen;
}

void SetUpApplication()
{
    SetApplicationNames();
    // Ties the windows to the installed menu entry and icon; where the icon is
    // not installed the windows simply have none of their own.
    QApplication::setDesktopFileName(QStringLiteral("kelpmark-edit"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kelpmark-edit")));
    ReadOverflowIconsWhenDrawn();
}

int RunEditor(int argc, char** argv)
{
    // Help, version and a bad folder are answered before anything needs a
    // display: a QCoreApplication suffices for the command line.
    CommandLine line;
    {
        QCoreApplication core(argc, argv);
        SetApplicationNames();
        QTextStream out(stdout);
        QTextStream err(stderr);
        line = ReadCommandLine(QCoreApplication::arguments(), out, err);
    }
    if (line.exitStatus)
        return *line.exitStatus;

    QApplication app(argc, argv);
    SetUpApplication();
    QtPrompter prompter;
    if (line.request.chooseFolder && line.request.gameDir.isEmpty()) {
        switch (ChooseGameFolder(prompter)) {
        case FolderChoice::Chosen:
            break;
        case FolderChoice::Cancelled:
            return 0;
        case FolderChoice::Failed:
            return 1;
        }
    }
    // The game folder is the current directory, entered above when one was given.
    EditorSession session(prompter, GameFolder(QByteArrayLiteral(".")));
    MainWindow window(session);
    window.show();
    return QApplication::exec();
}
