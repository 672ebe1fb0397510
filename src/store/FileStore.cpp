#include "store/FileStore.h"

#include "common/Prompter.h"
#include "store/SlotDirectory.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFileInfo>

bool FileStore::ReadSlotFile(FileId id, Prompter& prompter, std::size_t needed)
{
    const SlotDirectory folder(SlotFolder::FolderPath(m_startDirectory, m_slot));
    std::optional<QFileInfoList> entries;
    return ReadFrom(folder, entries, id, prompter, needed);
}

bool FileStore::ReadFrom(const SlotDirectory& folder, std::optional<QFileInfoList>& entries, FileId id,
                         Prompter& prompter, std::size_t needed)
{
    const QString name = FileSet::Name(id);
    const auto notFound = [&] {
        prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
        return false;
    };
    if (!folder.IsOpen())
        return notFound();
    QString diskName = name;
    SlotDirectory::ReadResult read = folder.Read(diskName);
    if (read.outcome == SlotDirectory::Outcome::Missing) {
        diskName = SlotFolder::UpperAscii(name);
        read = folder.Read(diskName);
    }
    if (read.outcome == SlotDirectory::Outcome::Missing) {
        if (!entries)
            entries = SlotFolder::Entries(folder.Path());
        const QFileInfo* entry = SlotFolder::FindEntry(*entries, name);
        diskName = entry != nullptr ? entry->fileName() : name;
        // The game's loader creates a missing file empty, and so do we (but
        // never the far end of a broken link, which the listing holds too).
        if (entry == nullptr && !folder.CreateEmpty(diskName))
            return notFound();
        read = folder.Read(diskName);
    }
    // Only a regular file of the slot folder is a saved-game file: a folder, a
    // pipe or a device would block or read forever, and a link leading out of
    // the folder would show and then overwrite a file that is no save at all.
    if (read.outcome != SlotDirectory::Outcome::Done)
        return notFound();
    const QByteArray& bytes = read.bytes;
    if (bytes.isEmpty()) {
        prompter.Tell(FileSet::EmptyFileMessage(name), AppTitle);
        return false;
    }
    // The editor never reads or writes past an image: a file shorter than the
    // fields its caller uses is refused before its images are replaced.
    const auto length = static_cast<std::size_t>(bytes.size());
    if (length < needed) {
        prompter.Tell(FileSet::TooShortMessage(name, length, needed), AppTitle);
        return false;
    }
    SavedGameFile& target = File(id);
    target.working.assign(bytes.begin(), bytes.end());
    if (!target.readSinceLoad) {
        target.loaded = target.working;
        target.readSinceLoad = true;
    }
    target.diskName = diskName;
    return true;
}

// The slot folder is opened once for the whole load, and listed at most once.
bool FileStore::LoadGame(int slot, Prompter& prompter)
{
    // A load that fails part way leaves the game loaded before it whole: its
    // images, its flags and where it came from, never a mix of two slots.
    const auto previousFiles = m_files;
    const QString previousDirectory = m_startDirectory;
    const int previousSlot = m_slot;
    const auto keepPrevious = [&] {
        m_files = previousFiles;
        m_startDirectory = previousDirectory;
        m_slot = previousSlot;
        return false;
    };
    m_startDirectory = QDir::currentPath();
    m_slot = slot;
    for (SavedGameFile& file : m_files)
        file.readSinceLoad = false;
    const SlotDirectory folder(SlotFolder::FolderPath(m_startDirectory, m_slot));
    std::optional<QFileInfoList> entries;
    for (FileId id : FileSet::LoadOrder) {
        if (!ReadFrom(folder, entries, id, prompter, FileSet::Of(id).minimumLength))
            return keepPrevious();
    }
    for (SavedGameFile& file : m_files)
        file.changed = false;
    return true;
}

bool FileStore::Save(bool makeBackups, Prompter& prompter) const
{
    const SlotDirectory folder(SlotFolder::FolderPath(m_startDirectory, m_slot));
    // Listed once: the backups this save writes have names of their own.
    const QFileInfoList entries = SlotFolder::Entries(folder.Path());
    std::optional<FileId> lastWritten;
    for (FileId id : FileSet::SaveOrder) {
        const SavedGameFile& file = File(id);
        if (!file.changed)
            continue;
        if (makeBackups) {
            // A backup the game or a user left under another letter case is
            // replaced rather than joined by a second one.
            const QString backupName = FileSet::BackupName(id);
            const QFileInfo* entry = SlotFolder::FindEntry(entries, backupName);
            const QString diskName = entry != nullptr ? entry->fileName() : backupName;
            if (!folder.Replace(diskName, file.loaded)) {
                prompter.Tell(FileSet::BackupFailedMessage(backupName), AppTitle);
                return false;
            }
        }
        // Written back under the name it was read from, so that GAME_1/BASE.DAT
        // never gets a second base.dat beside it.
        if (!folder.Replace(file.diskName, file.working)) {
            prompter.Tell(FileSet::NotFoundMessage(FileSet::Name(id)), AppTitle);
            return false;
        }
        lastWritten = id;
    }
    // Each file was synced before its rename; the folder holds the renames.
    // Should that fail, the last file written may not survive a power cut.
    if (lastWritten && !folder.Sync()) {
        prompter.Tell(FileSet::NotFoundMessage(FileSet::Name(*lastWritten)), AppTitle);
        return false;
    }
    return true;
}
