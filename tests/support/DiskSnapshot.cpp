/*
 * Walks a folder tree and records what lies in it, keyed by path relative to the root, so that two
 * scans can be compared entry by entry. Scan starts the walk and ScanInto calls itself for
 * subfolders, all filling one map. ReadWhole stands apart and reads a single file in full.
 */
#include "support/DiskSnapshot.h"

#include <QFile>

#include <algorithm>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiskSnapshot {

namespace {

// The scan runs after every step that may write, so it lists and reads with
// the plain POSIX calls: no entry is followed through a link, and a pipe or a
// device is never opened.
void ScanInto(const std::string& root, const std::string& relative, Disk& disk)
{
    const std::string folder = relative.empty() ? root : root + '/' + relative;
    // A folder that cannot be opened adds nothing from below it, though a subfolder still gets its
    // own entry from the caller.
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string key = relative.empty() ? name : relative + '/' + name;
        const std::string path = root + '/' + key;
        struct stat info {};
        // An entry removed since readdir listed it is left out.
        if (lstat(path.c_str(), &info) != 0)
            continue;
        Entry entry;
        if (S_ISLNK(info.st_mode)) {
            entry.kind = Entry::Kind::Link;
            std::string target(4096, '\0');
            const ssize_t length = readlink(path.c_str(), target.data(), target.size());
            // readlink writes no terminating zero; cutting the string to the returned length
            // supplies one. A failed call leaves an empty target.
            target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
            entry.target = QFile::decodeName(target.c_str());
        } else if (S_ISDIR(info.st_mode)) {
            entry.kind = Entry::Kind::Folder;
            ScanInto(root, key, disk);
        } else if (S_ISREG(info.st_mode)) {
            const int fd = open(path.c_str(), O_RDONLY);
            // Taken from lstat, so a file that cannot be opened still shows its length, with no
            // bytes.
            entry.length = static_cast<std::uint64_t>(info.st_size);
            if (fd >= 0) {
                // A file of 3 MiB keeps its first 2097152 bytes and a length of 3145728.
                entry.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(entry.length, HugeFrom)));
                const ssize_t got = read(fd, entry.bytes.data(), entry.bytes.size());
                entry.bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
                close(fd);
            }
        } else {
            entry.kind = Entry::Kind::Other;
        }
        disk[QFile::decodeName(key.c_str())] = std::move(entry);
    }
    closedir(dir);
}

} // namespace

Image ReadWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

Disk Scan(const QString& root)
{
    Disk disk;
    ScanInto(QFile::encodeName(root).toStdString(), {}, disk);
    return disk;
}


} // namespace DiskSnapshot
