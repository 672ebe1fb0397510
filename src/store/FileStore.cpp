#include "store/FileStore.h"

#include "common/Prompter.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool FileStore::ReadSlotFile(FileId id, Prompter& prompter)
{
    const QString name = FileSet::Name(id);
    const QString folder = SlotFolder::FolderPath(m_startDirectory, m_slot);
    if (!QFileInfo(folder).isDir()) {
        prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
        return false;
    }
    const QString diskName = SlotFolder::EntryName(folder, name);
    const QString path = QDir(folder).filePath(diskName);
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        // The game's loader creates a missing file empty, and so do we (but
        // never the far end of a broken link).
        if (!file.open(QIODevice::WriteOnly)) {
            prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
            return false;
        }
        file.close();
    }
    // Only a regular file (or a link to one) is a saved-game file: a folder, a
    // pipe or a device standing under the name would block or read forever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        prompter.Tell(FileSet::NotFoundMessage(name), AppTitle);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        prompter.Tell(FileSet::EmptyFileMessage(name), AppTitle);
        return false;
    }
    SavedGameFile& target = File(id);
    target.loaded.assign(bytes.begin(), bytes.end());
    target.working = target.loaded;
    target.diskName = diskName;
    return true;
}

bool FileStore::LoadGame(int slot, Prompter& prompter)
{
    m_startDirectory = QDir::currentPath();
    m_slot = slot;
    for (FileId id : FileSet::LoadOrder) {
        if (!ReadSlotFile(id, prompter))
            return false;
        // The editor never reads past an image: a file shorter than the fields
        // it shows is refused here, before anything is drawn from it.
        const std::size_t length = File(id).working.size();
        const std::size_t needed = FileSet::Of(id).minimumLength;
        if (length < needed) {
            prompter.Tell(FileSet::TooShortMessage(FileSet::Name(id), length, needed), AppTitle);
            return false;
        }
    }
    for (SavedGameFile& file : m_files)
        file.changed = false;
    return true;
}
