#pragma once

#include "store/FileSet.h"
#include "store/SavedGameFile.h"

#include <QFileInfoList>
#include <QString>

#include <array>
#include <cstddef>

class Prompter;

// Holds the nine files of the slot and is the only code that touches the disk.
class FileStore {
public:
    // Every read refuses a file shorter than its least length.
    explicit FileStore(const FileSet::LeastLengths& leastLengths) : m_leastLengths(leastLengths) {}

    [[nodiscard]] SavedGameFile& File(FileId id) { return m_files[FileSet::Index(id)]; }
    [[nodiscard]] const SavedGameFile& File(FileId id) const { return m_files[FileSet::Index(id)]; }

    // The start directory and slot of the last load; every file operation uses them.
    [[nodiscard]] const QString& StartDirectory() const { return m_startDirectory; }
    [[nodiscard]] int Slot() const { return m_slot; }

    // Reads one file of the slot whole into both its images. A missing file in
    // an existing slot folder is created empty, as the game's own loader does.
    // A file shorter than its least length is refused with its too-short
    // message. On failure the user has been told and the file is as it was.
    [[nodiscard]] bool ReadSlotFile(FileId id, Prompter& prompter);

    // The least length a read accepts of a file.
    [[nodiscard]] std::size_t LeastLength(FileId id) const { return m_leastLengths[FileSet::Index(id)]; }

    // The reading side of Load Game: takes the process's current directory as
    // the start directory, reads the six files in order, stops at the first
    // that fails, and on success clears all nine changed flags.
    [[nodiscard]] bool LoadGame(int slot, Prompter& prompter);

    // Save: each changed file of the seven, in order, first its backup from the
    // loaded image (when asked for), then the file from the working image, each
    // replaced whole and atomically. Stops at the first write that fails, after
    // telling the user; what was written before it stays written. Changes no
    // image and clears no flag.
    [[nodiscard]] bool Save(bool makeBackups, Prompter& prompter) const;

    // Sets the changed flag of a file after an edit of its working image.
    void MarkChanged(FileId id) { File(id).changed = true; }

private:
    // Tells that the file is not found when the slot folder is missing.
    [[nodiscard]] static bool FolderFound(const QString& folder, FileId id, Prompter& prompter);
    // ReadSlotFile's work, on the folder's entries as listed once.
    [[nodiscard]] bool ReadListedFile(FileId id, const QString& folder, const QFileInfoList& entries,
                                      Prompter& prompter, std::size_t needed);

    FileSet::LeastLengths m_leastLengths;
    std::array<SavedGameFile, FileCount> m_files;
    QString m_startDirectory;
    int m_slot = 1;
};
