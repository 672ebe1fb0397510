#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <optional>

class Prompter;
class QTextStream;
class QWidget;

// What the command line asks of this start.
struct StartRequest {
    // Ask for the game's folder with the folder chooser first (the menu entry
    // does so); a folder given on the command line is used instead.
    bool chooseFolder = false;
    // The game's folder given on the command line, already made the current
    // directory (or the one folder inside it that holds the saved games), as
    // text for the window; empty when none was given.
    QString gameDir;
};

// The command line read: either the editor starts, or the program ends at
// once with the given status (help, version, or an error already printed).
struct CommandLine {
    std::optional<int> exitStatus;
    StartRequest request;
};

// Exit status for a command line the program cannot use: an unknown option,
// a missing folder, a path that is not a folder.
inline constexpr int UsageError = 2;

// The title of the folder chooser.
inline const QString ChooseFolderTitle =
    QStringLiteral("Choose the game's folder (the one that holds GAME_1 to GAME_10)");

// The line over the folder chooser when it opens again on a folder that
// holds no saved games.
inline const QString NoSavedGamesLine = QStringLiteral(
    "This folder holds no saved games (GAME_1 to GAME_10). Choose the game's folder, the one that holds them.");

// The program's names and version, for the command line and the windows alike.
void SetApplicationNames();

// Reads the command line, the arguments as the system passed them
// (arguments[0] is the program), and makes a folder given there the process's
// current directory, by its own bytes: a name that is not UTF-8 is entered as
// it is. Where that folder holds no saved games but exactly one folder inside
// it does, that one is entered; where neither, the folder is entered all the
// same, with one line about it on `err`. Help and version go to `out`, a
// one-line error to `err`. Needs a QCoreApplication but no display; Qt's own
// options (-platform, -style, ...) are accepted and left to QApplication.
[[nodiscard]] CommandLine ReadCommandLine(const QByteArrayList& arguments, QTextStream& out, QTextStream& err);

// Makes `path` the process's current directory. On failure returns false and
// says why in `reason`, the path quoted so that it stays on one line.
[[nodiscard]] bool EnterGameFolder(const QByteArray& path, QString& reason);

// The main window's title with the folder that is open.
[[nodiscard]] QString OpenFolderTitle(const QString& caption, const QString& folder);

enum class FolderChoice { Chosen, Cancelled, Failed };

// Shows the standard folder chooser, opening in the folder chosen last time.
// A folder that holds saved games, or the one folder inside it that does,
// becomes the current directory and is remembered for the next time (the
// editor's one setting); on any other folder the chooser opens again, in it,
// with NoSavedGamesLine over it, until a game's folder is chosen or it is
// cancelled. A folder that cannot be entered is told through the prompter and
// nothing is remembered.
[[nodiscard]] FolderChoice ChooseGameFolder(Prompter& prompter, QWidget* parent = nullptr);

// What the program sets up once its QApplication exists and before its first
// window: its names, and the menu entry and icon its windows belong to.
void SetUpApplication();

// The whole program, as main() runs it: the command line first, without a
// display; then the folder chooser if asked for, and the main window.
int RunEditor(int argc, char** argv);
