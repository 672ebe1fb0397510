#include "store/FileStore.h"

#include "common/Prompter.h"
#include "store/SlotDirectory.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The slot's folder, found as SlotFolder::FolderPath finds it, and opened: the
// game's upper-case name is opened first, and kept unless the editor's own
// lower-case name stands beside it.
std::unique_ptr<SlotDirectory> OpenSlotFolder(const QString& startDirectory, int slot)
{
    const QString name = SlotFolder::FolderName(slot);
    auto folder = std::make_unique<SlotDirectory>(startDirectory + u'/' + SlotFolder::UpperAscii(name));
    if (folder->IsOpen() && !SlotDirectory::Exists(startDirectory + u'/' + name))
        return folder;
    return std::make_unique<SlotDirectory>(SlotFolder::FolderPath(startDirectory, slot));
}

} // namespace

bool FileStore::ReadSlotFile(FileId id, Prompter& prompter)
{
    const auto folder = OpenSlotFolder(m_startDirectory, m_slot);
    std::optional<QFileInfoList> entries;
    std::optional<FileRead> read = ReadFrom(*folder, entries, id, prompter, LeastLength(id));
    if (!read)
        return false;
    SavedGameFile& target = File(id);
    target.working = std::move(read->bytes);
    if (!target.readSinceLoad) {
        target.loaded = target.working;
        target.readSinceLoad = true;
    }
    target.diskName = std::move(read->diskName);
    return true;
}

std::optional<FileStore::FileRead> FileStore::ReadFrom(const SlotDirectory& folder,
                                                       std::optional<QFileInfoList>& entries, FileId id,
                                                       Prompter& prompter, std::size_t needed)
{
    const QString name = FileSet::Name(id);
    const auto notFound = [&]() -> std::optional<FileRead> {
        prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
        return std::nullopt;
    };
    if (!folder.IsOpen())
        return notFound();
    // The game writes its names in upper case, so that name is tried first;
    // the editor's own lower-case name wins where both are there.
    QString diskName = SlotFolder::UpperAscii(name);
    SlotDirectory::ReadResult read = folder.Read(diskName);
    if (read.outcome == SlotDirectory::Outcome::Missing || folder.Has(name)) {
        diskName = name;
        read = folder.Read(diskName);
    }
    if (read.outcome == SlotDirectory::Outcome::Missing) {
        if (!entries)
            entries = SlotFolder::Entries(folder.Path());
        const QFileInfo* entry = SlotFolder::FindEntry(*entries, name);
        diskName = entry != nullptr ? entry->fileName() : name;
        // The game's loader creates a missing file empty, and so do we (but
        // never the far end of a broken link, which the listing holds too),
        // except for the files the game could not run on empty.
        if (entry == nullptr && (!FileSet::Of(id).createdWhenMissing || !folder.CreateEmpty(diskName)))
            return notFound();
        read = folder.Read(diskName);
    }
    // Only a regular file of the slot folder is a saved-game file: a folder, a
    // pipe or a device would block or read forever, and a link leading out of
    // the folder would show and then overwrite a file that is no save at all.
    if (read.outcome != SlotDirectory::Outcome::Done)
        return notFound();
    if (read.bytes.empty()) {
        prompter.Tell(FileSet::EmptyFileMessage(name), AppTitle);
        return std::nullopt;
    }
    // The editor never reads or writes past an image: a file shorter than the
    // fields its caller uses is refused before its images are replaced.
    const std::size_t length = read.bytes.size();
    if (length < needed) {
        prompter.Tell(FileSet::TooShortMessage(name, length, needed), AppTitle);
        return std::nullopt;
    }
    return FileRead{std::move(read.bytes), diskName};
}

// The slot folder is opened once for the whole load, and listed at most once.
// A load that fails part way leaves the game loaded before it whole: its
// images, its flags and where it came from, never a mix of two slots.
bool FileStore::LoadGame(int slot, Prompter& prompter)
{
    const QString startDirectory = QDir::currentPath();
    const auto folder = OpenSlotFolder(startDirectory, slot);
    std::optional<QFileInfoList> entries;
    std::array<FileRead, FileSet::LoadOrder.size()> reads;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const FileId id = FileSet::LoadOrder[i];
        std::optional<FileRead> read = ReadFrom(*folder, entries, id, prompter, LeastLength(id));
        if (!read)
            return false;
        reads[i] = std::move(*read);
    }
    m_startDirectory = startDirectory;
    m_slot = slot;
    for (SavedGameFile& file : m_files) {
        file.changed = false;
        file.readSinceLoad = false;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        SavedGameFile& file = File(FileSet::LoadOrder[i]);
        file.working = std::move(reads[i].bytes);
        file.loaded = file.working;
        file.diskName = std::move(reads[i].diskName);
        file.readSinceLoad = true;
    }
    return true;
}

bool FileStore::Save(bool makeBackups, Prompter& prompter) const
{
    const auto folderOpened = OpenSlotFolder(m_startDirectory, m_slot);
    const SlotDirectory& folder = *folderOpened;
    // Listed only when a backup is not under its own name, and then once: the
    // backups this save writes have names of their own.
    std::optional<QFileInfoList> entries;
    std::optional<FileId> lastWritten;
    for (FileId id : FileSet::SaveOrder) {
        const SavedGameFile& file = File(id);
        if (!file.changed)
            continue;
        if (makeBackups) {
            // A backup the game or a user left under another letter case is
            // replaced rather than joined by a second one.
            const QString backupName = FileSet::BackupName(id);
            QString diskName = backupName;
            if (!folder.Has(backupName)) {
                if (!entries)
                    entries = SlotFolder::Entries(folder.Path());
                if (const QFileInfo* entry = SlotFolder::FindEntry(*entries, backupName))
                    diskName = entry->fileName();
            }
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
