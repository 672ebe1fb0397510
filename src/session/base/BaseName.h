#pragma once

class FileStore;
class Prompter;

// Asks for a new name of a base, of at most 14 characters, and codes it into
// all 15 name bytes of the base's record in base.dat's working image, marking
// the file changed. Returns false, with nothing changed, on Cancel or an empty answer.
[[nodiscard]] bool RenameBase(FileStore& store, int baseNumber, Prompter& prompter);
