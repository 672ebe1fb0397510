#pragma once

#include <QString>

#include <cstdint>
#include <span>

class FileStore;
class Prompter;

// Asks for a new save name of at most 25 characters and codes it into the 25
// name bytes of saveinfo.dat's working image, marking the file changed.
// Returns false, with nothing changed, on Cancel or an empty answer.
[[nodiscard]] bool RenameSave(FileStore& store, Prompter& prompter);

// The save-info line as a rename rebuilds it: the name only as far as its
// printable ASCII characters run, then one blank unless all 25 are, then the
// date-time text. It differs on purpose from the line a load builds.
[[nodiscard]] QString RenamedSaveInfoLine(std::span<const std::uint8_t> image);
