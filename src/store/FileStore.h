#pragma once

#include "store/FileSet.h"
#include "store/GameFolder.h"
#include "store/SavedGameFile.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class Prompter;
class SlotDirectory;

// Holds the files of the slot and is the only code that touches the disk.
//
// One file under two names is not two files. The names of the slot that the
// editor reads or writes are the files of FileSet, in the table's order (the
// order they are read in), and their backups. A file is refused, with its
// not-found message, when the entry it is read from or written to is a link
// to another of these names (in any letter case), or when it is the very file
// (same device and inode) that a file earlier in the table leads to, or that
// stands under a backup's name. A link to a file of another name still works.
class FileStore {
public:
    // Every read refuses a file shorter than its least length.
    explicit FileStore(const FileSet::LeastLengths& leastLengths) : m_leastLengths(leastLengths) {}

    [[nodiscard]] SavedGameFile& File(FileId id) { return m_files[FileSet::Index(id)]; }
    [[nodiscard]] const SavedGameFile& File(FileId id) const { return m_files[FileSet::Index(id)]; }

    // The slot of the last load; every file operation uses it, in the game
    // folder that load was given.
    [[nodiscard]] int Slot() const { return m_slot; }

    // Reads one file of the slot whole: the working image becomes the file as it
    // lies now, and so does the loaded image, unless the file was read already
    // since the game was loaded (the backups hold the file as it was before the
    // editor first changed it). A missing file in an existing slot folder is
    // created empty, as the game's own loader does, where the file's entry of
    // FileSet says so, and is not found otherwise. Only a regular file of the
    // slot folder is read: anything else, a link that leads outside the
    // folder, or a file that is one with another name of the slot (above), is
    // not found. A file longer than FileSet::MaxLength is refused with its
    // too-long message before a byte is read, one shorter than its least
    // length with its too-short message. On failure the user has been told
    // and the file is as it was.
    [[nodiscard]] bool ReadSlotFile(FileId id, Prompter& prompter);

    // The least length a read accepts of a file.
    [[nodiscard]] std::size_t LeastLength(FileId id) const { return m_leastLengths[FileSet::Index(id)]; }

    // The reading side of Load Game: finds the slot's folder in the game
    // folder, reads the six files in order, stops at the first that fails,
    // and on success keeps the game folder and the slot for every later file
    // operation and clears all the changed flags.
    [[nodiscard]] bool LoadGame(const GameFolder& gameFolder, int slot, Prompter& prompter);

    // Save: each changed file of the nine, in order, first its backup from the
    // loaded image (when asked for), then the file from the working image, each
    // replaced whole, atomically and synced to the disk; at the end the slot
    // folder is synced, so the renames outlive a power cut. Stops at the first
    // write that fails, after telling the user (the backup's message or the
    // file's); the file on disk is then whole with its old bytes, and what was
    // written before it stays written. A backup is the editor's own file: it
    // replaces whatever entry has its name, a link too, and takes the mode
    // bits (and owner) of its file. Before each file is written the slot is
    // looked at again: a file that has become one with another name of the
    // slot is not written, and gets its file message. Changes no image and
    // clears no flag.
    [[nodiscard]] bool Save(bool makeBackups, Prompter& prompter) const;

    // Sets the changed flag of a file after an edit of its working image.
    void MarkChanged(FileId id) { File(id).changed = true; }

private:
    // A file as read from the slot: its bytes and the name it lies under.
    struct FileRead {
        std::vector<std::uint8_t> bytes;
        QString diskName;
        FileAccess access;
    };
    // ReadSlotFile's work in the open slot folder: the file found, read whole
    // and checked; on failure the user has been told.
    [[nodiscard]] static std::optional<FileRead> ReadFrom(const SlotDirectory& folder, FileId id,
                                                          Prompter& prompter, std::size_t needed);

    FileSet::LeastLengths m_leastLengths;
    std::array<SavedGameFile, FileCount> m_files;
    GameFolder m_gameFolder;
    int m_slot = 1;
};
