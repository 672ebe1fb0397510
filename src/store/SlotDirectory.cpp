#include "store/SlotDirectory.h"

#include "store/SaveSignals.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#include <optional>
#include <system_error>
#if defined(Q_OS_WIN)
#include <io.h>
#endif
#endif

QString SlotDirectory::TemporaryName(const QString& name)
{
    return u'.' + name + QStringLiteral(".kelpmark-new");
}

QString SlotDirectory::FinalName(const QString& name) const
{
    // Resolved all the way, links in the folder's own path too, and compared
    // with the folder's resolved path: a chain of links ends inside or not.
    const QString resolved = QFileInfo(m_path + u'/' + name).canonicalFilePath();
    const QString folder = QFileInfo(m_path).canonicalFilePath();
    if (resolved.isEmpty() || folder.isEmpty())
        return {};
    const QFileInfo final(resolved);
    return final.path() == folder ? final.fileName() : QString();
}

#if defined(Q_OS_UNIX)

namespace {

QByteArray Encoded(const QString& name)
{
    return QFile::encodeName(name);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    [[nodiscard]] int Get() const { return m_fd; }
    // Closes it, reporting the close's own error (a write that the file
    // system takes only at the close shows up there).
    [[nodiscard]] bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncToDisk(int fd)
{
#if defined(F_FULLFSYNC)
    // Where fsync only hands the data to the drive, ask the drive to store it.
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return true;
#endif
    return ::fsync(fd) == 0;
}

// Opens an entry of the folder for reading without following a link, and
// without waiting on a pipe.
int OpenNoFollow(int folder, const QByteArray& name)
{
    return ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool IsLink(int folder, const QByteArray& name)
{
    struct stat info {};
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// Holds the folder's lock while it lives. The temporary names are fixed, so
// two editors saving into one folder at once would remove or overwrite each
// other's new file as it is written; with the lock they take turns, one file
// at a time. Where the file system has no locks, the editor goes on without.
class FolderLock {
public:
    explicit FolderLock(int folder) : m_folder(folder)
    {
        int locked = -1;
        do
            locked = ::flock(m_folder, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        m_locked = locked == 0;
    }
    ~FolderLock()
    {
        if (m_locked)
            ::flock(m_folder, LOCK_UN);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_folder;
    bool m_locked = false;
};

} // namespace

SlotDirectory::SlotDirectory(const QString& path) : m_path(path)
{
    m_fd = ::open(Encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

SlotDirectory::~SlotDirectory()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SlotDirectory::IsOpen() const
{
    return m_fd >= 0;
}

SlotDirectory::ReadResult SlotDirectory::Read(const QString& name) const
{
    ReadResult result;
    if (m_fd < 0)
        return result;
    QByteArray encoded = Encoded(name);
    Descriptor file(OpenNoFollow(m_fd, encoded));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            result.outcome = Outcome::Missing;
            return result;
        }
        if (!IsLink(m_fd, encoded))
            return result;
        // A link: opened only as the entry of this folder it ends at, itself
        // opened with links refused.
        const QString final = FinalName(name);
        if (final.isEmpty())
            return result;
        encoded = Encoded(final);
        Descriptor target(OpenNoFollow(m_fd, encoded));
        if (target.Get() < 0)
            return result;
        std::swap(file, target);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    // The file as long as it is now; one that shrinks meanwhile ends early.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return result;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    result.outcome = Outcome::Done;
    result.bytes = std::move(bytes);
    return result;
}

bool SlotDirectory::Exists(const QString& path)
{
    struct stat info {};
    return ::lstat(Encoded(path).constData(), &info) == 0;
}

bool SlotDirectory::Has(const QString& name) const
{
    struct stat info {};
    return m_fd >= 0 && ::fstatat(m_fd, Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SlotDirectory::CreateEmpty(const QString& name) const
{
    if (m_fd < 0)
        return false;
    Descriptor file(::openat(m_fd, Encoded(name).constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    return file.Get() >= 0 && file.Close();
}

bool SlotDirectory::Replace(const QString& name, std::span<const std::uint8_t> bytes) const
{
    if (m_fd < 0)
        return false;
    // The entry that is replaced: the name itself, or the entry of this folder
    // that a link under it ends at (the link stays).
    QString final = name;
    struct stat old {};
    bool exists = false;
    if (::fstatat(m_fd, Encoded(name).constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        exists = true;
        if (S_ISLNK(old.st_mode)) {
            final = FinalName(name);
            if (final.isEmpty() || ::fstatat(m_fd, Encoded(final).constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
                return false;
        }
        // Only a regular file is replaced, and never one that nobody may write:
        // the editor honours the read-only mark also when it runs as root.
        if (!S_ISREG(old.st_mode) || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    const QByteArray finalName = Encoded(final);

    const QByteArray temporary = Encoded(TemporaryName(final));
    const FolderLock lock(m_fd);
    // Taken after the lock, which may have to wait: from here on the file is
    // renamed into place or its temporary file removed before a signal ends
    // the program.
    const SaveSignals::Deferred deferred;
    // What a Save cut short left under the name (by a crash, a kill, a power
    // cut) goes first; unlinkat removes a link itself, never what it names.
    // Whatever cannot be removed, a folder say, makes the open below fail, as
    // O_EXCL never opens what is already there. The new file is made with the
    // old file's permission bits (the umask may take some away; they are set
    // again below), which its new bytes will have.
    ::unlinkat(m_fd, temporary.constData(), 0);
    Descriptor file(::openat(m_fd, temporary.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                             exists ? old.st_mode & 0777 : 0666));
    if (file.Get() < 0)
        return false;
    bool done = WriteAll(file.Get(), bytes.data(), bytes.size());
    if (done && exists) {
        struct stat made {};
        done = ::fstat(file.Get(), &made) == 0;
        // The owner first, as a change of owner clears the set-id bits; only
        // root or the owner may give a file to its old owner and group, and a
        // file the editor may not give back keeps the editor's user.
        if (done && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)) {
            if (::fchown(file.Get(), old.st_uid, old.st_gid) != 0) {
                // Kept as made: the mode bits below still hold.
            }
        }
        const mode_t mode = old.st_mode & 07777;
        done = done && ((made.st_mode & 07777) == mode || ::fchmod(file.Get(), mode) == 0);
    }
    done = done && SyncToDisk(file.Get());
    done = file.Close() && done;
    done = done && ::renameat(m_fd, temporary.constData(), m_fd, finalName.constData()) == 0;
    if (!done)
        ::unlinkat(m_fd, temporary.constData(), 0);
    return done;
}

bool SlotDirectory::Sync() const
{
    if (m_fd < 0)
        return false;
    // Some file systems cannot sync a folder at all; there is nothing more to do.
    return ::fsync(m_fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

#else

// Without the POSIX calls: the same rules through Qt, with the links checked
// by their resolved paths just before the open.

SlotDirectory::SlotDirectory(const QString& path) : m_path(path) {}

SlotDirectory::~SlotDirectory() = default;

bool SlotDirectory::IsOpen() const
{
    return QFileInfo(m_path).isDir();
}

SlotDirectory::ReadResult SlotDirectory::Read(const QString& name) const
{
    ReadResult result;
    const QFileInfo info(m_path + u'/' + name);
    if (!info.exists() && !info.isSymLink()) {
        result.outcome = Outcome::Missing;
        return result;
    }
    const QString final = FinalName(name);
    if (final.isEmpty() || !QFileInfo(m_path + u'/' + final).isFile())
        return result;
    QFile file(m_path + u'/' + final);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return result;
    const QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError) {
        result.bytes.assign(bytes.begin(), bytes.end());
        result.outcome = Outcome::Done;
    }
    return result;
}

bool SlotDirectory::Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
}

bool SlotDirectory::Has(const QString& name) const
{
    return Exists(m_path + u'/' + name);
}

bool SlotDirectory::CreateEmpty(const QString& name) const
{
    QFile file(m_path + u'/' + name);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool SlotDirectory::Replace(const QString& name, std::span<const std::uint8_t> bytes) const
{
    QString final = name;
    std::optional<QFile::Permissions> permissions;
    const QFileInfo info(m_path + u'/' + name);
    if (info.exists() || info.isSymLink()) {
        final = FinalName(name);
        const QFileInfo target(m_path + u'/' + final);
        constexpr auto AnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (final.isEmpty() || !target.isFile() || (target.permissions() & AnyWrite) == 0)
            return false;
        permissions = target.permissions();
    }
    const QString temporary = m_path + u'/' + TemporaryName(final);
    const SaveSignals::Deferred deferred;
    // A leftover of a Save cut short goes first; a link is removed itself,
    // never what it names, and what cannot be removed makes the open fail.
    QFile::remove(temporary);
    // Unbuffered, so that a failed write is seen here and not in a later flush.
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    bool done = file.write(reinterpret_cast<const char*>(bytes.data()), size) == size && file.flush();
    // The old file's permissions, which its new bytes keep.
    if (done && permissions)
        done = file.setPermissions(*permissions);
#if defined(Q_OS_WIN)
    done = done && ::_commit(file.handle()) == 0;
#endif
    file.close();
    done = done && file.error() == QFileDevice::NoError;
    // Renamed over the old file in one step, as the system's own rename
    // replaces an existing file; QFile::rename would refuse it.
    std::error_code error;
    if (done)
        std::filesystem::rename(QFileInfo(temporary).filesystemFilePath(),
                                QFileInfo(m_path + u'/' + final).filesystemFilePath(), error);
    done = done && !error;
    if (!done)
        QFile::remove(temporary);
    return done;
}

bool SlotDirectory::Sync() const
{
    return true;
}

#endif
