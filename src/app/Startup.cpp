#include "app/Startup.h"

#include "session/EditorSession.h"
#include "store/GameFolderSearch.h"
#include "ui/windows/MainWindow.h"
#include "ui/widgets/OverflowIcons.h"
#include "ui/widgets/PlainText.h"
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTextStream>

#include <cstdio>
#include <vector>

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

// A name as one line of plain text: control characters, line separators and
// the marks that turn the direction of the text ("gnp.exe" shown as "exe.png"),
// which a hostile folder name may hold, are written as escapes.
QString OneLine(const QString& name)
{
    QString line;
    for (const QChar c : name) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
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

QString Quoted(const QByteArray& path)
{
    return QLatin1Char('"') + OneLine(GameFolderSearch::ShownPath(path)) + QLatin1Char('"');
}

bool TakesValue(const QString& option)
{
    for (const QtOption& known : QtOptions) {
        if (known.takesValue && option == QLatin1String(known.name))
            return true;
    }
    return false;
}

// Where the positional arguments stand in a command line the parser has
// accepted, read by the parser's rules: everything after "--"; any other
// argument but "-" that starts with a dash is an option, followed by its
// value unless it takes none or has it after '='.
std::vector<qsizetype> PositionalIndexes(const QStringList& arguments)
{
    std::vector<qsizetype> indexes;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == u'-' || !argument.startsWith(u'-')) {
            indexes.push_back(i);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else {
            const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            if (!name.contains(u'=') && TakesValue(name))
                ++i;
        }
    }
    return indexes;
}

// Puts the line over the chooser's own widgets, hidden until it is needed.
QLabel* AddLineOverChooser(QFileDialog& dialog)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return nullptr;
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    for (int i = grid->count() - 1; i >= 0; --i) {
        Placed one{nullptr, 0, 0, 0, 0};
        grid->getItemPosition(i, &one.row, &one.column, &one.rowSpan, &one.columnSpan);
        one.item = grid->takeAt(i);
        placed.push_back(one);
    }
    const int columns = grid->columnCount();
    for (const Placed& one : placed)
        grid->addItem(one.item, one.row + 1, one.column, one.rowSpan, one.columnSpan);
    auto* line = new QLabel(NoSavedGamesLine, &dialog);
    line->setObjectName(QStringLiteral("lblNoSavedGames"));
    line->setTextFormat(Qt::PlainText);
    line->hide();
    grid->addWidget(line, 0, 0, 1, columns);
    return line;
}

} // namespace

void SetApplicationNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kelpmark Edit"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELPMARK_VERSION));
}

bool EnterGameFolder(const QByteArray& path, QString& reason)
{
    switch (GameFolderSearch::Enter(path)) {
    case GameFolderSearch::Entered::Done:
        return true;
    case GameFolderSearch::Entered::Missing:
        reason = QStringLiteral("no such folder: %1").arg(Quoted(path));
        return false;
    case GameFolderSearch::Entered::NotAFolder:
        reason = QStringLiteral("not a folder: %1").arg(Quoted(path));
        return false;
    case GameFolderSearch::Entered::Refused:
        break;
    }
    reason = QStringLiteral("cannot enter the folder %1").arg(Quoted(path));
    return false;
}

QString OpenFolderTitle(const QString& caption, const QString& folder)
{
    return PlainWindowTitle(caption + QStringLiteral(" \u2014 ") + OneLine(folder));
}

CommandLine ReadCommandLine(const QByteArrayList& rawArguments, QTextStream& out, QTextStream& err)
{
    // The parser reads text; the folder is entered by its own bytes.
    QStringList arguments;
    for (const QByteArray& argument : rawArguments)
        arguments.append(QString::fromLocal8Bit(argument));
    QCommandLineParser parser;
    // Qt's own options come with one dash and a whole word (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Edits the saved games in a game's folder: the bases' facilities, stores and staff, "
                       "the aquanauts, the money, base and save names, and the countries' status and funding."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    const QCommandLineOption choose(QStringLiteral("choose-folder"),
                                    QStringLiteral("Without GAME_DIR, asks for the game's folder first, "
                                                   "opening in the folder opened last time."));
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
                                 QStringLiteral("The game's folder, the one that holds GAME_1 to GAME_10, "
                                                "or the folder that holds it. The editor starts there."),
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
        out << "\nSubs (View, Subs..., Ctrl+B):\n"
               "  Refuels, repairs and rearms the X-COM subs of craft.dat: fuel, damage and\n"
               "  ammo are edited in place, Service Selected and Service All fill them up.\n"
               "  A sub whose record does not pass the editor's checks is shown greyed, with\n"
               "  the reason, and never written. Save writes craft.dat after soldier.dat,\n"
               "  backed up as CRAFT.BAK.\n";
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
    const std::vector<qsizetype> indexes = PositionalIndexes(arguments);
    if (!folders.isEmpty()) {
        if (indexes.size() != 1)
            return fail(QStringLiteral("the game's folder cannot be told from the options. See --help."));
        const QByteArray& folder = rawArguments[indexes.front()];
        QString reason;
        if (!EnterGameFolder(folder, reason))
            return fail(reason);
        const GameFolderSearch::Found found = GameFolderSearch::Search(QByteArrayLiteral("."));
        if (found.where == GameFolderSearch::Where::Inside) {
            if (!EnterGameFolder(found.inside, reason))
                return fail(reason);
        } else if (found.where == GameFolderSearch::Where::Nowhere) {
            // The player asked for this folder: it is opened all the same.
            err << ProgramName << ": " << Quoted(folder)
                << " holds no saved games (GAME_1 to GAME_10); it is opened all the same.\n";
            err.flush();
        }
        line.request.gameDir = QDir::currentPath();
    }
    return line;
}

FolderChoice ChooseGameFolder(Prompter& prompter, QWidget* parent)
{
    QSettings settings = FolderSettings();
    const QString last = settings.value(LastFolderKey).toString();
    const QString start = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
    QFileDialog dialog(parent, ChooseFolderTitle, start);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt's own chooser, where the line can stand over its widgets.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    QLabel* const line = AddLineOverChooser(dialog);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return FolderChoice::Cancelled;
        const QString chosen = dialog.selectedFiles().front();
        const QByteArray folder = GameFolderSearch::PathBytes(chosen);
        const GameFolderSearch::Found found = GameFolderSearch::Search(folder);
        if (found.where != GameFolderSearch::Where::Nowhere) {
            QString reason;
            if (!EnterGameFolder(folder, reason) ||
                (found.where == GameFolderSearch::Where::Inside && !EnterGameFolder(found.inside, reason))) {
                prompter.Tell(QStringLiteral("The game's folder cannot be used: %1.").arg(reason),
                              QStringLiteral("Kelpmark Edit"));
                return FolderChoice::Failed;
            }
            break;
        }
        if (line != nullptr)
            line->show();
        else
            prompter.Tell(NoSavedGamesLine, QStringLiteral("Kelpmark Edit"));
        // Read out with the chooser's title as it opens again.
        dialog.setAccessibleDescription(NoSavedGamesLine);
        // Again in the folder chosen, showing what it holds, the name box empty.
        dialog.setDirectory(chosen);
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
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
    // The arguments as the system passed them, before Qt takes its own out.
    QByteArrayList arguments;
#if defined(Q_OS_UNIX)
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
#endif
    // Help, version and a bad folder are answered before anything needs a
    // display: a QCoreApplication suffices for the command line.
    CommandLine line;
    {
        QCoreApplication core(argc, argv);
#if !defined(Q_OS_UNIX)
        // Elsewhere the system's command line is text, which Qt reads whole.
        for (const QString& argument : QCoreApplication::arguments())
            arguments.append(GameFolderSearch::PathBytes(argument));
#endif
        SetApplicationNames();
        QTextStream out(stdout);
        QTextStream err(stderr);
        line = ReadCommandLine(arguments, out, err);
    }
    if (line.exitStatus)
        return *line.exitStatus;

    QApplication app(argc, argv);
    SetUpApplication();
    QtPrompter prompter;
    QString openFolder = line.request.gameDir;
    if (line.request.chooseFolder && line.request.gameDir.isEmpty()) {
        switch (ChooseGameFolder(prompter)) {
        case FolderChoice::Chosen:
            openFolder = QDir::currentPath();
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
    if (!openFolder.isEmpty())
        window.setWindowTitle(OpenFolderTitle(window.windowTitle(), openFolder));
    window.show();
    return QApplication::exec();
}
