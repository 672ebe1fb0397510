#pragma once

class Prompter;
struct SavedGameFile;

// Asks for a new name of a base, of at most 14 characters, and codes it into
// all 15 name bytes of the base's record in base.dat's working image, marking
// the file changed. Returns false, with nothing changed, on Cancel or an empty answer.
[[nodiscard]] bool RenameBase(SavedGameFile& base, int baseNumber, Prompter& prompter);
