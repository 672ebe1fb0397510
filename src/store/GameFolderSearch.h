#pragma once

#include <QByteArray>
#include <QString>

// Finding the game's folder, the one that holds the slot folders, from the
// folder a player named or chose, and entering it. Paths are the system's
// own bytes and are never decoded on the way to the disk: a folder named in
// an old 8-bit character set (a Latin-1 "lat\xe9in" from an old archive) is
// found and entered as it is.
namespace GameFolderSearch {

// A path as the system spells it: on Linux and the other Unix systems the
// bytes Qt would open it by; elsewhere its UTF-8 form, which ShownPath reads
// back whole.
[[nodiscard]] QByteArray PathBytes(const QString& path);

// A path's bytes as text for messages and titles: bytes that are not UTF-8
// become replacement characters.
[[nodiscard]] QString ShownPath(const QByteArray& path);

// Whether an entry's name is a slot folder's: GAME_1 to GAME_10 in any
// letter case ("game_3", "Game_10"), nothing more ("GAME_01", "GAME_11").
[[nodiscard]] bool IsSlotFolderName(const QByteArray& name);

// Whether a folder holds saved games: at least one slot folder, a folder or a
// link to one. A folder that cannot be listed holds none.
[[nodiscard]] bool HoldsSavedGames(const QByteArray& folder);

enum class Where {
    Here,    // the folder itself holds saved games
    Inside,  // it holds none, but exactly one folder directly inside it does
    Nowhere, // neither: no folder inside does, or several do
};
struct Found {
    Where where = Where::Nowhere;
    // For Inside, the name of that one folder, as its entry has it.
    QByteArray inside;
};

// Where the saved games of a folder are: a player who chose the game's
// install folder, whose DOS game lies in a folder inside it, is led to it.
[[nodiscard]] Found Search(const QByteArray& folder);

enum class Entered {
    Done,
    Missing,    // nothing under the path, or a file on the way to it
    NotAFolder, // a file or another entry that is not a folder
    Refused,    // a folder that may not be entered
};

// Makes a folder the process's current directory, by its bytes. The store
// then opens the slot folders below ".", the current directory itself, and
// never spells its path again.
[[nodiscard]] Entered Enter(const QByteArray& folder);

} // namespace GameFolderSearch
