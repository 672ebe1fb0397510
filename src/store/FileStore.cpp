#include "store/FileStore.h"

#include "common/Prompter.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Replaces a file's whole content with an image. The bytes go to a new file in
// the same folder that then takes the old one's place (keeping its permissions),
// so a failed or interrupted write leaves the old file whole. Only a regular
// file, or a link to one, is replaced; a folder or anything else standing under
// the name is left as it is and the write fails.
bool WriteWhole(const QString& path, const std::vector<std::uint8_t>& image)
{
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(image.size());
    if (file.write(reinterpret_cast<const char*>(image.data()), size) != size)
        return false;
    return file.commit();
}

} // namespace

bool FileStore::ReadSlotFile(FileId id, Prompter& prompter)
{
    const QString folder = SlotFolder::FolderPath(m_startDirectory, m_slot);
    return FolderFound(folder, id, prompter)
        && ReadListedFile(id, folder, SlotFolder::Entries(folder), prompter, LeastLength(id));
}

bool FileStore::FolderFound(const QString& folder, FileId id, Prompter& prompter)
{
    if (QFileInfo(folder).isDir())
        return true;
    prompter.Tell(FileSet::NotFoundMessage(FileSet::Name(id)), AppTitle);
    return false;
}

bool FileStore::ReadListedFile(FileId id, const QString& folder, const QFileInfoList& entries, Prompter& prompter,
                               std::size_t needed)
{
    const QString name = FileSet::Name(id);
    const QFileInfo* entry = SlotFolder::FindEntry(entries, name);
    const QString diskName = entry != nullptr ? entry->fileName() : name;
    const QString path = QDir(folder).filePath(diskName);
    QFile file(path);
    if (entry == nullptr) {
        // The game's loader creates a missing file empty, and so do we (but
        // never the far end of a broken link, which the listing holds too).
        if (!file.open(QIODevice::WriteOnly)) {
            prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
            return false;
        }
        file.close();
    }
    // Only a regular file (or a link to one) is a saved-game file: a folder, a
    // pipe or a device standing under the name would block or read forever.
    const bool isFile = entry != nullptr ? entry->isFile() : QFileInfo(path).isFile();
    if (!isFile || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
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
    target.loaded.assign(bytes.begin(), bytes.end());
    target.working = target.loaded;
    target.diskName = diskName;
    return true;
}

// The slot folder is found and listed once for the whole load.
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
    const QString folder = SlotFolder::FolderPath(m_startDirectory, m_slot);
    if (!FolderFound(folder, FileSet::LoadOrder.front(), prompter))
        return keepPrevious();
    const QFileInfoList entries = SlotFolder::Entries(folder);
    for (FileId id : FileSet::LoadOrder) {
        if (!ReadListedFile(id, folder, entries, prompter, LeastLength(id)))
            return keepPrevious();
    }
    for (SavedGameFile& file : m_files)
        file.changed = false;
    return true;
}

bool FileStore::Save(bool makeBackups, Prompter& prompter) const
{
    const QString folderPath = SlotFolder::FolderPath(m_startDirectory, m_slot);
    const QDir folder(folderPath);
    // Listed once: the backups this save writes have names of their own.
    const QFileInfoList entries = SlotFolder::Entries(folderPath);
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
            if (!WriteWhole(folder.filePath(diskName), file.loaded)) {
                prompter.Tell(FileSet::BackupFailedMessage(backupName), AppTitle);
                return false;
            }
        }
        // Written back under the name it was read from, so that GAME_1/BASE.DAT
        // never gets a second base.dat beside it.
        if (!WriteWhole(folder.filePath(file.diskName), file.working)) {
            prompter.Tell(FileSet::NotFoundMessage(FileSet::Name(id)), AppTitle);
            return false;
        }
    }
    return true;
}
