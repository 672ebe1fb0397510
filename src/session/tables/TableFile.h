#pragma once

#include "store/FileSet.h"

#include <QString>

#include <cstdint>
#include <vector>

class FileStore;
class Prompter;

// The file a table dialog reads from the slot on its first opening since the
// load (soldier.dat for the roster, craft.dat for the subs), and its OK.
namespace TableFile {

// What opening the dialog needs of the loaded game. A game saved during a
// mission is refused with `missionMessage`. Unless the file has been read
// since the load, it is read from the slot folder now (a missing one is not
// found, never created); later openings keep its working image, edits not yet
// saved included. On a refusal the user has been told, and nothing has changed.
[[nodiscard]] bool Open(FileStore& store, Prompter& prompter, FileId file, const QString& missionMessage);

// OK: the dialog's copy of the file becomes its working image and the file is
// marked changed. Returns whether any byte changed; when none did, neither the
// image nor the flag is touched.
[[nodiscard]] bool Commit(const std::vector<std::uint8_t>& edited, FileStore& store, FileId file);

} // namespace TableFile
