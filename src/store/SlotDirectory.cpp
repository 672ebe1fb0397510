#include "store/SlotDirectory.h"

#include "store/GameFolder.h"
#include "store/SaveSignals.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>

// KELPMARK_QT_FOLDERS (the build option KELPMARK_PORTABLE_STORE) builds the
// Qt-only implementation on a system that has the POSIX calls, to try it there.
#include "store/SystemCalls.h"

#if defined(KELPMARK_POSIX_FOLDERS)
#include <array>
#include <cerrno>
#include <utility>

#include <dirent.h>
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
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif
#endif

namespace {
const QString TemporaryEnding = QStringLiteral(".kelpmark-new");
}

QString SlotDirectory::TemporaryName(const QString& name)
{
    return u'.' + name + TemporaryEnding;
}

bool SlotDirectory::IsTemporaryName(const QString& name)
{
    return name.size() > TemporaryEnding.size() + 1 && name.startsWith(u'.') && name.endsWith(TemporaryEnding);
}

template <typename There>
std::optional<QString> SlotDirectory::FindEntry(const QString& name, There&& there) const
{
    if (!IsOpen())
        return std::nullopt;
    // The names the editor and the game write are tried first, so a folder is
    // listed only when a file is under neither (or under some other case).
    if (there(name))
        return name;
    if (const QString upper = SlotFolder::UpperAscii(name); upper != name && there(upper))
        return upper;
    for (const QString& entry : Names()) {
        if (SlotFolder::SameIgnoringAsciiCase(entry, name) && there(entry))
            return entry;
    }
    return std::nullopt;
}

std::optional<QString> SlotDirectory::EntryName(const QString& name) const
{
    return FindEntry(name, [this](const QString& candidate) { return Has(candidate); });
}

SlotDirectory::SlotDirectory(const GameFolder& game) : SlotDirectory(game.Handle()) {}

SlotDirectory::~SlotDirectory() = default;

#if defined(KELPMARK_POSIX_FOLDERS)

struct FolderHandle {
    int fd = -1;
    FolderHandle() = default;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle()
    {
        if (fd >= 0)
            SystemCalls::Calls().close(fd);
    }
};

namespace {

const SystemCalls::Table& Sys()
{
    return SystemCalls::Calls();
}

QByteArray Encoded(const QString& name)
{
    // The game's names and the editor's are ASCII, whose bytes are the same in
    // every encoding the system may give file names; any other name goes
    // through the system's own, which costs a converter for each name.
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? name.toLatin1() : QFile::encodeName(name);
}

std::shared_ptr<const FolderHandle> OpenFolder(int at, const QByteArray& path)
{
    auto handle = std::make_shared<FolderHandle>();
    if (!path.isEmpty())
        handle->fd = Sys().openAt(at, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    return handle;
}

int FdOf(const std::shared_ptr<const FolderHandle>& handle)
{
    return handle ? handle->fd : -1;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            Sys().close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                Sys().close(m_fd);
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
        return Sys().close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = Sys().write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens an entry of the folder for reading without following a link, and
// without waiting on a pipe.
int OpenNoFollow(int folder, const QByteArray& name)
{
    return Sys().openAt(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
}

bool IsLink(int folder, const QByteArray& name)
{
    struct stat info {};
    return Sys().statAt(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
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
            locked = Sys().lock(m_folder, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        m_locked = locked == 0;
    }
    ~FolderLock()
    {
        if (m_locked)
            Sys().lock(m_folder, LOCK_UN);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_folder;
    bool m_locked = false;
};

SlotDirectory::FileKey KeyOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), {}};
}

void Describe(const struct stat& info, SlotDirectory::Target& target)
{
    target.key = KeyOf(info);
    target.links = static_cast<std::uint64_t>(info.st_nlink);
    target.mode = static_cast<unsigned>(info.st_mode & 07777);
    target.owner = static_cast<std::int64_t>(info.st_uid);
    target.group = static_cast<std::int64_t>(info.st_gid);
}

} // namespace

GameFolder::GameFolder(const QByteArray& path) : m_handle(OpenFolder(AT_FDCWD, path)) {}

bool GameFolder::IsOpen() const
{
    return FdOf(m_handle) >= 0;
}

SlotDirectory::SlotDirectory(std::shared_ptr<const FolderHandle> handle) : m_handle(std::move(handle)) {}

SlotDirectory::SlotDirectory(const SlotDirectory& parent, const QString& name)
{
    // Each candidate is looked at by opening it: one call finds and opens it.
    auto handle = std::make_shared<FolderHandle>();
    const int at = FdOf(parent.m_handle);
    (void)parent.FindEntry(name, [&](const QString& candidate) {
        handle->fd = Sys().openAt(at, Encoded(candidate).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        return handle->fd >= 0 || errno != ENOENT;
    });
    m_handle = std::move(handle);
}

bool SlotDirectory::IsOpen() const
{
    return FdOf(m_handle) >= 0;
}

const QStringList& SlotDirectory::Names() const
{
    if (!m_names) {
        QStringList names;
        // Listed through a descriptor of its own, as reading a listing moves it.
        const int copy = IsOpen() ? Sys().openAt(FdOf(m_handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0) : -1;
        if (DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr) {
            while (const dirent* entry = ::readdir(listing)) {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..")
                    names.append(QFile::decodeName(name));
            }
            ::closedir(listing);
        } else if (copy >= 0) {
            Sys().close(copy);
        }
        names.sort();
        m_names = std::move(names);
    }
    return *m_names;
}

QString SlotDirectory::FinalName(const QString& name) const
{
    // Each link is read by hand: a target that names a folder is opened and
    // must be this very folder, then its last part is looked up here. So a
    // chain of links ends inside or not, by the folders themselves, whatever
    // paths lead to them.
    const int folder = FdOf(m_handle);
    struct stat self {};
    if (folder < 0 || Sys().stat(folder, &self) != 0)
        return {};
    QByteArray current = Encoded(name);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (Sys().statAt(folder, current.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return {};
        if (!S_ISLNK(info.st_mode)) {
            const QString final = QFile::decodeName(current);
            return IsTemporaryName(final) ? QString() : final;
        }
        QByteArray target(4096, '\0');
        const ssize_t length = Sys().readLinkAt(folder, current.constData(), target.data(), target.size());
        if (length <= 0 || length >= target.size())
            return {};
        target.truncate(length);
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray last = target.mid(slash + 1);
        if (last.isEmpty() || last == "." || last == "..")
            return {};
        if (slash >= 0) {
            const QByteArray place = slash == 0 ? QByteArray("/") : target.left(slash);
            const Descriptor there(Sys().openAt(folder, place.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
            struct stat where {};
            if (there.Get() < 0 || Sys().stat(there.Get(), &where) != 0 || where.st_dev != self.st_dev
                || where.st_ino != self.st_ino)
                return {};
        }
        current = last;
    }
    return {};
}

SlotDirectory::ReadResult SlotDirectory::Read(const QString& name, std::size_t maxLength) const
{
    ReadResult result;
    const int folder = FdOf(m_handle);
    if (folder < 0)
        return result;
    // Each candidate is looked at by opening it, links refused: the entry
    // found is open at once.
    Descriptor file;
    const std::optional<QString> found = FindEntry(name, [&](const QString& candidate) {
        file = Descriptor(OpenNoFollow(folder, Encoded(candidate)));
        return file.Get() >= 0 || errno != ENOENT;
    });
    if (!found) {
        result.outcome = Outcome::Missing;
        return result;
    }
    result.name = *found;
    result.target.entry = *found;
    if (file.Get() < 0) {
        if (!IsLink(folder, Encoded(*found)))
            return result;
        // A link: opened only as the entry of this folder it ends at, itself
        // opened with links refused.
        const QString final = FinalName(*found);
        if (final.isEmpty())
            return result;
        file = Descriptor(OpenNoFollow(folder, Encoded(final)));
        if (file.Get() < 0)
            return result;
        result.target.entry = final;
        result.target.throughLink = true;
    }
    struct stat info {};
    if (Sys().stat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    Describe(info, result.target);
    if (static_cast<std::uint64_t>(info.st_size) > maxLength) {
        result.outcome = Outcome::TooLong;
        result.length = static_cast<std::uint64_t>(info.st_size);
        return result;
    }
    // The file as long as it was told, which is within the bound: one that
    // grows meanwhile is read no further, one that shrinks ends early. It is
    // read through a buffer of a size the compiler knows, each read into the
    // part not yet filled, so that the checked read of the C library makes
    // sure that the count fits there.
    const auto length = static_cast<std::size_t>(info.st_size);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length);
    std::array<std::uint8_t, 16384> piece;
    std::size_t filled = 0; // the bytes of the piece not yet in the image
    std::size_t got = 0;
    bool ended = false;
    while (got < length && !ended) {
        const ssize_t n = ::read(file.Get(), piece.data() + filled, std::min(piece.size() - filled, length - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return result;
        ended = n == 0;
        filled += static_cast<std::size_t>(n);
        got += static_cast<std::size_t>(n);
        if (ended || filled == piece.size() || got == length) {
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(filled));
            filled = 0;
        }
    }
    result.outcome = Outcome::Done;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<SlotDirectory::Target> SlotDirectory::Resolve(const QString& name) const
{
    const int folder = FdOf(m_handle);
    struct stat info {};
    if (folder < 0 || Sys().statAt(folder, Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    Target target;
    target.entry = name;
    if (S_ISLNK(info.st_mode)) {
        target.entry = FinalName(name);
        target.throughLink = true;
        if (target.entry.isEmpty()
            || Sys().statAt(folder, Encoded(target.entry).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    Describe(info, target);
    return target;
}

std::optional<SlotDirectory::FileKey> SlotDirectory::EntryKey(const QString& name) const
{
    struct stat info {};
    if (!IsOpen() || Sys().statAt(FdOf(m_handle), Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(info.st_mode))
        return std::nullopt;
    return KeyOf(info);
}

bool SlotDirectory::Has(const QString& name) const
{
    struct stat info {};
    return IsOpen() && Sys().statAt(FdOf(m_handle), Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SlotDirectory::Missing(const QString& name) const
{
    struct stat info {};
    return IsOpen() && Sys().statAt(FdOf(m_handle), Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
        && errno == ENOENT;
}

bool SlotDirectory::CreateEmpty(const QString& name) const
{
    if (!IsOpen())
        return false;
    Descriptor file(Sys().openAt(FdOf(m_handle), Encoded(name).constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    return file.Get() >= 0 && file.Close();
}

bool SlotDirectory::Replace(const QString& name, std::span<const std::uint8_t> bytes) const
{
    if (!IsOpen())
        return false;
    // The entry that is replaced: the name itself, or the entry of this folder
    // that a link under it ends at (the link stays).
    if (!Has(name))
        return errno == ENOENT && WriteAndRename(name, bytes, nullptr);
    const std::optional<Target> old = Resolve(name);
    // Only a regular file is replaced, and never one that nobody may write:
    // the editor honours the read-only mark also when it runs as root.
    if (!old || (old->mode & 0222) == 0)
        return false;
    return WriteAndRename(old->entry, bytes, &*old);
}

bool SlotDirectory::ReplaceEntry(const QString& name, std::span<const std::uint8_t> bytes, const Target* like) const
{
    if (!IsOpen())
        return false;
    struct stat info {};
    if (Sys().statAt(FdOf(m_handle), Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    return WriteAndRename(name, bytes, like);
}

bool SlotDirectory::WriteAndRename(const QString& entry, std::span<const std::uint8_t> bytes, const Target* like) const
{
    const int folder = FdOf(m_handle);
    const QByteArray finalName = Encoded(entry);

    const QByteArray temporary = Encoded(TemporaryName(entry));
    const FolderLock lock(folder);
    // Taken after the lock, which may have to wait: from here on the file is
    // renamed into place or its temporary file removed before a signal ends
    // the program.
    const SaveSignals::Deferred deferred;
    // What a Save cut short left under the name (by a crash, a kill, a power
    // cut) goes first; unlinkat removes a link itself, never what it names.
    // Whatever cannot be removed, a folder say, makes the open below fail, as
    // O_EXCL never opens what is already there. The new file is made with the
    // permission bits it is to have (the umask may take some away; they are
    // set again below).
    Sys().unlinkAt(folder, temporary.constData(), 0);
    Descriptor file(Sys().openAt(folder, temporary.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                 like != nullptr ? like->mode & 0777 : 0666));
    if (file.Get() < 0)
        return false;
    bool done = WriteAll(file.Get(), bytes.data(), bytes.size());
    if (done && like != nullptr) {
        struct stat made {};
        done = Sys().stat(file.Get(), &made) == 0;
        // The owner first, as a change of owner clears the set-id bits; only
        // root or the owner may give a file to its old owner and group, and a
        // file the editor may not give back keeps the editor's user.
        const auto owner = static_cast<uid_t>(like->owner);
        const auto group = static_cast<gid_t>(like->group);
        if (done && (made.st_uid != owner || made.st_gid != group)) {
            if (Sys().changeOwner(file.Get(), owner, group) != 0) {
                // Kept as made: the mode bits below still hold.
            }
        }
        const mode_t mode = like->mode & 07777;
        done = done && ((made.st_mode & 07777) == mode || Sys().changeMode(file.Get(), mode) == 0);
    }
    done = done && Sys().syncFile(file.Get()) == 0;
    done = file.Close() && done;
    done = done && Sys().renameAt(folder, temporary.constData(), folder, finalName.constData()) == 0;
    if (!done)
        Sys().unlinkAt(folder, temporary.constData(), 0);
    return done;
}

bool SlotDirectory::Sync() const
{
    if (!IsOpen())
        return false;
    // Some file systems cannot sync a folder at all; there is nothing more to do.
    return Sys().syncFolder(FdOf(m_handle)) == 0 || errno == EINVAL || errno == ENOTSUP;
}

#else

// Without the POSIX calls: the same rules through Qt, by paths, with the links
// checked by their resolved paths just before the open. Qt tells no inode:
// two names are one file when their resolved paths are equal, which finds
// links but not hard links.

struct FolderHandle {
    QString path; // absolute; empty when not open
};

namespace {

std::shared_ptr<const FolderHandle> OpenFolder(const QString& path)
{
    auto handle = std::make_shared<FolderHandle>();
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isDir())
        handle->path = info.absoluteFilePath();
    return handle;
}

QString PathOf(const std::shared_ptr<const FolderHandle>& handle)
{
    return handle ? handle->path : QString();
}

constexpr auto AnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

} // namespace

GameFolder::GameFolder(const QByteArray& path) : m_handle(OpenFolder(QFile::decodeName(path))) {}

bool GameFolder::IsOpen() const
{
    return !PathOf(m_handle).isEmpty();
}

SlotDirectory::SlotDirectory(std::shared_ptr<const FolderHandle> handle) : m_handle(std::move(handle)) {}

SlotDirectory::SlotDirectory(const SlotDirectory& parent, const QString& name)
    : SlotDirectory(OpenFolder(parent.IsOpen()
                                   ? PathOf(parent.m_handle) + u'/' + parent.EntryName(name).value_or(name)
                                   : QString()))
{
}

bool SlotDirectory::IsOpen() const
{
    return !PathOf(m_handle).isEmpty();
}

const QStringList& SlotDirectory::Names() const
{
    if (!m_names) {
        m_names = IsOpen() ? QDir(PathOf(m_handle)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                  | QDir::NoDotAndDotDot,
                                                              QDir::Name)
                           : QStringList();
    }
    return *m_names;
}

QString SlotDirectory::FinalName(const QString& name) const
{
    // Resolved all the way, links in the folder's own path too, and compared
    // with the folder's resolved path: a chain of links ends inside or not.
    const QString path = PathOf(m_handle);
    const QString resolved = QFileInfo(path + u'/' + name).canonicalFilePath();
    const QString folder = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty() || folder.isEmpty())
        return {};
    const QFileInfo final(resolved);
    return final.path() == folder && !IsTemporaryName(final.fileName()) ? final.fileName() : QString();
}

std::optional<SlotDirectory::Target> SlotDirectory::Resolve(const QString& name) const
{
    const QString path = PathOf(m_handle);
    if (path.isEmpty() || !Has(name))
        return std::nullopt;
    Target target;
    target.entry = FinalName(name);
    target.throughLink = QFileInfo(path + u'/' + name).isSymLink();
    const QFileInfo final(path + u'/' + target.entry);
    if (target.entry.isEmpty() || !final.isFile())
        return std::nullopt;
    target.key.path = final.canonicalFilePath();
    // The "user" bits tell what this process may do (all, for root), not the
    // file's own mode: only the owner, group and other bits are kept.
    constexpr auto UserBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    target.mode = static_cast<unsigned>((final.permissions() & ~UserBits).toInt());
    return target;
}

SlotDirectory::ReadResult SlotDirectory::Read(const QString& name, std::size_t maxLength) const
{
    ReadResult result;
    if (!IsOpen())
        return result;
    const std::optional<QString> found = EntryName(name);
    if (!found) {
        result.outcome = Outcome::Missing;
        return result;
    }
    result.name = *found;
    const std::optional<Target> target = Resolve(*found);
    if (!target)
        return result;
    result.target = *target;
    QFile file(PathOf(m_handle) + u'/' + target->entry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return result;
    // The length is asked once: a file that grows after the check is read no
    // further than it was long, within the bound.
    const qint64 length = file.size();
    if (static_cast<std::uint64_t>(length) > maxLength) {
        result.outcome = Outcome::TooLong;
        result.length = static_cast<std::uint64_t>(length);
        return result;
    }
    const QByteArray bytes = file.read(length);
    if (file.error() != QFileDevice::NoError)
        return result;
    result.bytes.assign(bytes.begin(), bytes.end());
    result.outcome = Outcome::Done;
    return result;
}

std::optional<SlotDirectory::FileKey> SlotDirectory::EntryKey(const QString& name) const
{
    const QFileInfo info(PathOf(m_handle) + u'/' + name);
    if (!IsOpen() || info.isSymLink() || !info.isFile())
        return std::nullopt;
    return FileKey{0, 0, info.canonicalFilePath()};
}

bool SlotDirectory::Has(const QString& name) const
{
    const QFileInfo info(PathOf(m_handle) + u'/' + name);
    return IsOpen() && (info.isSymLink() || info.exists());
}

bool SlotDirectory::Missing(const QString& name) const
{
    return IsOpen() && !Has(name);
}

bool SlotDirectory::CreateEmpty(const QString& name) const
{
    QFile file(PathOf(m_handle) + u'/' + name);
    return IsOpen() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool SlotDirectory::Replace(const QString& name, std::span<const std::uint8_t> bytes) const
{
    if (!IsOpen())
        return false;
    if (!Has(name))
        return WriteAndRename(name, bytes, nullptr);
    const std::optional<Target> old = Resolve(name);
    if (!old || (QFile::Permissions::fromInt(static_cast<int>(old->mode)) & AnyWrite) == 0)
        return false;
    return WriteAndRename(old->entry, bytes, &*old);
}

bool SlotDirectory::ReplaceEntry(const QString& name, std::span<const std::uint8_t> bytes, const Target* like) const
{
    if (!IsOpen())
        return false;
    const QString path = PathOf(m_handle) + u'/' + name;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // QSaveFile would write through the link: the link goes first. Not
        // atomic, as a rename onto the link would be.
        if (!QFile::remove(path))
            return false;
    } else if (info.isDir() || (info.isFile() && (info.permissions() & AnyWrite) == 0)) {
        return false;
    }
    return WriteAndRename(name, bytes, like);
}

bool SlotDirectory::WriteAndRename(const QString& entry, std::span<const std::uint8_t> bytes, const Target* like) const
{
    const QString folder = PathOf(m_handle);
    const QString temporary = folder + u'/' + TemporaryName(entry);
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
    // The mode bits of the file replaced; the owner cannot be set through Qt.
    if (done && like != nullptr)
        done = file.setPermissions(QFile::Permissions::fromInt(static_cast<int>(like->mode)));
    // The bytes to the disk before the rename.
#if defined(Q_OS_WIN)
    done = done && ::_commit(file.handle()) == 0;
#elif defined(Q_OS_UNIX)
    done = done && ::fsync(file.handle()) == 0;
#endif
    file.close();
    done = done && file.error() == QFileDevice::NoError;
    // Renamed over the old entry in one step, as the system's own rename
    // replaces an existing file; QFile::rename would refuse it.
    std::error_code error;
    if (done)
        std::filesystem::rename(QFileInfo(temporary).filesystemFilePath(),
                                QFileInfo(folder + u'/' + entry).filesystemFilePath(), error);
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
