#pragma once

#include <QString>

// Where a slot's files lie. The game writes upper-case names (GAME_1/BASE.DAT)
// while the editor names them in lower case; on a file system that tells case
// apart, names are matched ignoring ASCII case, by the one rule of
// SlotDirectory::EntryName.
namespace SlotFolder {

// A name with its ASCII letters in upper case: base.dat as the game writes it.
[[nodiscard]] QString UpperAscii(const QString& name);

// Whether two names differ in nothing but the case of ASCII letters.
[[nodiscard]] bool SameIgnoringAsciiCase(const QString& a, const QString& b);

// The folder name of a slot: "game_" and the slot number, 1 to 10.
[[nodiscard]] QString FolderName(int slot);

// The entry of the folder at a path that answers to a name, as
// SlotDirectory::EntryName finds it, else the name itself.
[[nodiscard]] QString EntryName(const QString& folder, const QString& name);

// The path of the slot's folder below the start directory.
[[nodiscard]] QString FolderPath(const QString& startDirectory, int slot);

} // namespace SlotFolder

