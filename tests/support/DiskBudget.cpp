/*
 * Lowers the process's soft file size limit and ignores SIGXFSZ while the object lives, then puts
 * both back.
 */
#include "support/DiskBudget.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>

DiskBudget::DiskBudget(std::uint64_t bytes)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_oldLimit = limit.rlim_cur;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Ignored before the limit drops and restored after the limit is put back, so no write meets
    // the lowered limit with the signal's old action in force.
    m_signalSet = sigaction(SIGXFSZ, &ignore, &m_oldSignal) == 0;
    if (!m_signalSet)
        return;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

DiskBudget::~DiskBudget()
{
    rlimit limit {};
    if (m_active && getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = static_cast<rlim_t>(m_oldLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (m_signalSet)
        sigaction(SIGXFSZ, &m_oldSignal, nullptr);
}

#else

DiskBudget::DiskBudget(std::uint64_t) {}
DiskBudget::~DiskBudget() = default;

#endif
