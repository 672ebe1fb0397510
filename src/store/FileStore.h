#pragma once

#include "store/FileSet.h"
#include "store/SavedGameFile.h"

#include <QFileInfoList>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class Prompter;
class SlotDirectory;

// Holds the eleven files of the slot and is the only code that touches the disk.
class FileStore {
public:
    // Every read refuses a file shorter than its least length.
    explicit FileStore(const FileSet::LeastLengths& leastLengths) : m_leastLengths(leastLengths) {}

    [[nodiscard]] SavedGameFile& File(FileId id) { return m_files[FileSet::Index(id)]; }
    [[nodiscard]] const SavedGameFile& File(FileId id) const { return m_files[FileSet::Index(id)]; }

    // The start directory and slot of the last load; every file operation uses them.
    [[nodiscard]] const QString& StartDirectory() const { return m_startDirectory; }
    [[nodiscard]] int Slot() const { return m_slot; }

    // Reads one file of the slot whole: the working image becomes the file as it
    // lies now, and so does the loaded image, unless the file was read already
    // since the game was loaded (the backups hold the file as it was before the
    // editor first changed it). A missing file in an existing slot folder is
    // created empty, as the game's own loader does, unless its entry says
    // otherwise (then it is not found). Only a regular file of the
    // slot folder is read: anything else, or a link that leads outside the
    // folder, is not found. A file shorter than its least length is refused
    // with its too-short message. On failure the user has been told and the
    // file is as it was.
    [[nodiscard]] bool ReadSlotFile(FileId id, Prompter& prompter);

    // The least length a read accepts of a file.
    [[nodiscard]] std::size_t LeastLength(FileId id) const { return m_leastLengths[FileSet::Index(id)]; }

    // The reading side of Load Game: takes the process's current directory as
    // the start directory, reads the six files in order, stops at the first
    // that fails, and on success clears all eleven changed flags.
    [[nodiscard]] bool LoadGame(int slot, Prompter& prompter);

    // Save: each changed file of the nine, in order, first its backup from the
    // loaded image (when asked for), then the file from the working image, each
    // replaced whole, atomically and synced to the disk; at the end the slot
    // folder is synced, so the renames outlive a power cut. Stops at the first
    // write that fails, after telling the user (the backup's message or the
    // file's); the file on disk is then whole with its old bytes, and what was
    // written before it stays written. Changes no image and clears no flag.
    [[nodiscard]] bool Save(bool makeBackups, Prompter& prompter) const;

    // Sets the changed flag of a file after an edit of its working image.
    void MarkChanged(FileId id) { File(id).changed = true; }

private:
    // A file as read from the slot: its bytes and the name it lies under.
    struct FileRead {
        std::vector<std::uint8_t> bytes;
        QString diskName;
    };
    // ReadSlotFile's work in the open slot folder: the file found, read whole
    // and checked; on failure the user has been told. The folder is listed
    // only when a file is under neither its own name nor the game's upper-case
    // one, and the listing is kept in `entries` for the rest of a load.
    [[nodiscard]] static std::optional<FileRead> ReadFrom(const SlotDirectory& folder,
                                                          std::optional<QFileInfoList>& entries, FileId id,
                                                          Prompter& prompter, std::size_t needed);

    FileSet::LeastLengths m_leastLengths;
    std::array<SavedGameFile, FileCount> m_files;
    QString m_startDirectory;
    int m_slot = 1;
};
