#include "store/FileStore.h"

#include "common/Prompter.h"
#include "store/SlotDirectory.h"
#include "store/SlotFolder.h"

namespace {

// The slot's folder in the game folder, under the name that answers to the
// slot's by the rule of its files' names.
SlotDirectory OpenSlotFolder(const GameFolder& gameFolder, int slot)
{
    return SlotDirectory(SlotDirectory(gameFolder), SlotFolder::FolderName(slot));
}

// Whether the file a name of the slot leads to is one with another name of
// the slot (the rule told in FileStore.h). A regular file under its own name
// with no other hard link is reached under another name only through a link:
// a game file that is such a link is refused where it is read or written, and
// a backup that is one is replaced, not written through. So such a file costs
// no look at the other names.
bool SharesFile(const SlotDirectory& folder, FileId id, const SlotDirectory::Target& target)
{
    if (!target.throughLink && target.links <= 1)
        return false;
    for (std::size_t i = 0; i < FileCount; ++i) {
        const auto other = static_cast<FileId>(i);
        const QString name = FileSet::Name(other);
        const QString backup = FileSet::BackupName(other);
        if (target.throughLink
            && ((other != id && SlotFolder::SameIgnoringAsciiCase(target.entry, name))
                || (!backup.isEmpty() && SlotFolder::SameIgnoringAsciiCase(target.entry, backup))))
            return true;
        if (i < FileSet::Index(id)) {
            const std::optional<QString> entry = folder.EntryName(name);
            const std::optional<SlotDirectory::Target> earlier = entry ? folder.Resolve(*entry) : std::nullopt;
            if (earlier && earlier->key == target.key)
                return true;
        }
        if (!backup.isEmpty()) {
            const std::optional<QString> entry = folder.EntryName(backup);
            const std::optional<SlotDirectory::FileKey> key = entry ? folder.EntryKey(*entry) : std::nullopt;
            if (key && *key == target.key)
                return true;
        }
    }
    return false;
}

} // namespace

bool FileStore::ReadSlotFile(FileId id, Prompter& prompter)
{
    const SlotDirectory folder = OpenSlotFolder(m_gameFolder, m_slot);
    std::optional<FileRead> read = ReadFrom(folder, id, prompter, LeastLength(id));
    if (!read)
        return false;
    SavedGameFile& target = File(id);
    target.working = std::move(read->bytes);
    if (!target.readSinceLoad) {
        target.loaded = target.working;
        target.loadedAccess = read->access;
        target.readSinceLoad = true;
    }
    target.diskName = std::move(read->diskName);
    return true;
}

std::optional<FileStore::FileRead> FileStore::ReadFrom(const SlotDirectory& folder, FileId id, Prompter& prompter,
                                                       std::size_t needed)
{
    const QString name = FileSet::Name(id);
    const auto notFound = [&]() -> std::optional<FileRead> {
        prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
        return std::nullopt;
    };
    if (!folder.IsOpen())
        return notFound();
    SlotDirectory::ReadResult read = folder.Read(name, FileSet::MaxLength);
    if (read.outcome == SlotDirectory::Outcome::Missing) {
        // The game's loader creates a missing file empty, and so do we for the
        // files it could run on empty (but never the far end of a broken link,
        // which is found as an entry of its own).
        if (!FileSet::Of(id).createdWhenMissing || !folder.CreateEmpty(name))
            return notFound();
        read = folder.Read(name, FileSet::MaxLength);
    }
    // A file far longer than any the game writes is no saved-game file, and
    // reading it whole could take all the memory there is.
    if (read.outcome == SlotDirectory::Outcome::TooLong) {
        prompter.Tell(FileSet::TooLongMessage(name, read.length), AppTitle);
        return std::nullopt;
    }
    // Only a regular file of the slot folder is a saved-game file: a folder, a
    // pipe or a device would block or read forever, and a link leading out of
    // the folder would show and then overwrite a file that is no save at all;
    // a file that is also another of the slot's would be saved over it.
    if (read.outcome != SlotDirectory::Outcome::Done || SharesFile(folder, id, read.target))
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
    return FileRead{std::move(read.bytes), std::move(read.name),
                    FileAccess{read.target.mode, read.target.owner, read.target.group}};
}

// The slot folder is opened once for the whole load, and listed at most once.
// A load that fails part way leaves the game loaded before it whole: its
// images, its flags and where it came from, never a mix of two slots.
bool FileStore::LoadGame(const GameFolder& gameFolder, int slot, Prompter& prompter)
{
    const SlotDirectory folder = OpenSlotFolder(gameFolder, slot);
    std::array<FileRead, FileSet::LoadOrder.size()> reads;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const FileId id = FileSet::LoadOrder[i];
        std::optional<FileRead> read = ReadFrom(folder, id, prompter, LeastLength(id));
        if (!read)
            return false;
        reads[i] = std::move(*read);
    }
    m_gameFolder = gameFolder;
    m_slot = slot;
    for (SavedGameFile& file : m_files) {
        file.changed = false;
        file.readSinceLoad = false;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        SavedGameFile& file = File(FileSet::LoadOrder[i]);
        file.working = std::move(reads[i].bytes);
        file.loaded = file.working;
        file.loadedAccess = reads[i].access;
        file.diskName = std::move(reads[i].diskName);
        file.readSinceLoad = true;
    }
    return true;
}

bool FileStore::Save(bool makeBackups, Prompter& prompter) const
{
    const SlotDirectory folder = OpenSlotFolder(m_gameFolder, m_slot);
    std::optional<FileId> lastWritten;
    for (FileId id : FileSet::SaveOrder) {
        const SavedGameFile& file = File(id);
        if (!file.changed)
            continue;
        const auto notFound = [&] {
            prompter.Tell(FileSet::NotFoundMessage(FileSet::Name(id)), AppTitle);
            return false;
        };
        // The backup takes the file's mode bits and owner, as the file's own
        // new bytes do. An entry the folder cannot tell about (an error of the
        // disk, not a missing file) stops Save before a backup is made; a file
        // that is gone is made anew.
        std::optional<SlotDirectory::Target> target;
        if (folder.Has(file.diskName))
            target = folder.Resolve(file.diskName);
        else if (folder.IsOpen() && !folder.Missing(file.diskName))
            return notFound();
        if (makeBackups) {
            // A backup the game or a user left under another letter case is
            // replaced rather than joined by a second one. Where the file is
            // no longer one of the slot's (gone, a folder, a link leading out)
            // its backup still holds the bytes read from it, and so takes what
            // the file allowed then: a private file never gets a backup any
            // user may read.
            const QString backupName = FileSet::BackupName(id);
            const QString diskName = folder.EntryName(backupName).value_or(backupName);
            SlotDirectory::Target asRead;
            asRead.mode = file.loadedAccess.mode;
            asRead.owner = file.loadedAccess.owner;
            asRead.group = file.loadedAccess.group;
            const SlotDirectory::Target* like = target ? &*target : file.readSinceLoad ? &asRead : nullptr;
            if (!folder.ReplaceEntry(diskName, file.loaded, like)) {
                prompter.Tell(FileSet::BackupFailedMessage(backupName), AppTitle);
                return false;
            }
        }
        // Links may have changed since the file was read: it is written only
        // while it is a file of its own.
        if (target && SharesFile(folder, id, *target))
            return notFound();
        // Written back under the name it was read from, so that GAME_1/BASE.DAT
        // never gets a second base.dat beside it.
        if (!folder.Replace(file.diskName, file.working))
            return notFound();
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
