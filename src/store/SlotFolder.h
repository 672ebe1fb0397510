#pragma once

#include <QFileInfoList>
#include <QString>

// Where a slot's files lie. The game writes upper-case names (GAME_1/BASE.DAT)
// while the editor names them in lower case; on a file system that tells case
// apart, names are matched ignoring ASCII case.
namespace SlotFolder {

// A name with its ASCII letters in upper case: base.dat as the game writes it.
[[nodiscard]] QString UpperAscii(const QString& name);

// The folder name of a slot: "game_" and the slot number, 1 to 10.
[[nodiscard]] QString FolderName(int slot);

// The entry of a folder that answers to a name: the exact name when it is
// there, else the name in upper case (as the game writes it), else the one
// entry equal to it ignoring ASCII case (the first in name order if there are
// several), else the name itself.
[[nodiscard]] QString EntryName(const QString& folder, const QString& name);

// A folder's entries in name order, listed once for finding several names in
// it. Each entry holds what the listing told of it (whether it is a file, a
// folder or a link) without asking the disk again.
[[nodiscard]] QFileInfoList Entries(const QString& folder);

// The entry that EntryName finds for a name, or nullptr when there is none.
[[nodiscard]] const QFileInfo* FindEntry(const QFileInfoList& entries, const QString& name);

// The path of the slot's folder below the start directory.
[[nodiscard]] QString FolderPath(const QString& startDirectory, int slot);

} // namespace SlotFolder

