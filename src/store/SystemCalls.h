#pragma once

#include <QtGlobal>

// The POSIX store reaches the disk through this one table of system calls:
// the real calls by default. Only the reading of a file's bytes is left out,
// so that the compiler sees the buffer it reads into and checks it. A test
// puts in a table of its own to see the calls a Save makes, in order, or to
// make one of them fail as the system fails it (-1 and errno).
#if defined(Q_OS_UNIX) && !defined(KELPMARK_QT_FOLDERS)
#define KELPMARK_POSIX_FOLDERS 1

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

namespace SystemCalls {

struct Table {
    int (*openAt)(int folder, const char* name, int flags, mode_t mode);
    int (*close)(int fd);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*stat)(int fd, struct stat* info);
    int (*statAt)(int folder, const char* name, struct stat* info, int flags);
    ssize_t (*readLinkAt)(int folder, const char* name, char* buffer, std::size_t size);
    int (*changeOwner)(int fd, uid_t owner, gid_t group);
    int (*changeMode)(int fd, mode_t mode);
    int (*lock)(int fd, int operation); // flock
    // A file's bytes to the disk itself (where fsync stops at the drive's
    // cache, the drive is asked to store them).
    int (*syncFile)(int fd);
    int (*renameAt)(int fromFolder, const char* from, int toFolder, const char* to);
    int (*unlinkAt)(int folder, const char* name, int flags);
    // A folder's entries to the disk, so that the renames in it outlive a power cut.
    int (*syncFolder)(int fd);
};

// The system's own calls.
[[nodiscard]] const Table& Real();

// The table the store calls through now.
[[nodiscard]] const Table& Calls();

// Puts a table in place of the current one while it lives. Not for use while
// another thread is in the store.
class Using {
public:
    explicit Using(const Table& table);
    ~Using();
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    const Table* m_before;
};

} // namespace SystemCalls

#endif
