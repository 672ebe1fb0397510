/*
 * Keeps a pointer to the table of system calls in use. A Using stores the pointer it finds and
 * puts it back at its end, so nested ones must end in reverse order.
 */
#include "store/SystemCalls.h"

#if defined(KELPMARK_POSIX_FOLDERS)

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace SystemCalls {

namespace {

int SyncFileToDisk(int fd)
{
#if defined(F_FULLFSYNC)
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return 0;
#endif
    return ::fsync(fd);
}

// The entries go by position and must follow the order of Table's members.
constexpr Table RealCalls = {
    [](int folder, const char* name, int flags, mode_t mode) { return ::openat(folder, name, flags, mode); },
    ::close,
    ::write,
    ::fstat,
    ::fstatat,
    ::readlinkat,
    ::fchown,
    ::fchmod,
    ::flock,
    SyncFileToDisk,
    ::renameat,
    ::unlinkat,
    ::fsync,
};

const Table* current = &RealCalls;

} // namespace

const Table& Real()
{
    return RealCalls;
}

const Table& Calls()
{
    return *current;
}

Using::Using(const Table& table) : m_before(current)
{
    current = &table;
}

Using::~Using()
{
    current = m_before;
}

} // namespace SystemCalls

#endif
