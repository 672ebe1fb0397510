#pragma once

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
    // directory; empty when none was given.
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

// The program's names and version, for the command line and the windows alike.
void SetApplicationNames();

// Reads the command line (arguments[0] is the program) and makes a folder
// given there the process's current directory. Help and version go to `out`,
// a one-line error to `err`. Needs a QCoreApplication but no display; Qt's
// own options (-platform, -style, ...) are accepted and left to QApplication.
[[nodiscard]] CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Makes `path` the process's current directory. On failure returns false and
// says why in `reason`, the path quoted so that it stays on one line.
[[nodiscard]] bool EnterGameFolder(const QString& path, QString& reason);

enum class FolderChoice { Chosen, Cancelled, Failed };

// Shows the standard folder chooser, opening in the folder chosen last time;
// the folder chosen becomes the current directory and is remembered for the
// next time (the editor's one setting). A folder that cannot be entered is
// told through the prompter and nothing is remembered.
[[nodiscard]] FolderChoice ChooseGameFolder(Prompter& prompter, QWidget* parent = nullptr);

// What the program sets up once its QApplication exists and before its first
// window: its names, and the menu entry and icon its windows belong to.
void SetUpApplication();

// The whole program, as main() runs it: the command line first, without a
// display; then the folder chooser if asked for, and the main window.
int RunEditor(int argc, char** argv);
