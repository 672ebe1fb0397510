#pragma once

#include <QtGlobal>

#include <cstdint>

#if defined(Q_OS_UNIX)
#include <csignal>
#endif

// A full disk, for as long as it lives: every write to a regular file past a
// byte budget fails as the system fails it when the disk is full (EFBIG, from
// a lowered file size limit, with the signal that would end the process
// ignored). Pipes and terminals are not limited. Where the system has no such
// limit, Active() is false and nothing changes.
class DiskBudget {
public:
    explicit DiskBudget(std::uint64_t bytes);
    ~DiskBudget();
    DiskBudget(const DiskBudget&) = delete;
    DiskBudget& operator=(const DiskBudget&) = delete;

    [[nodiscard]] bool Active() const { return m_active; }

private:
    bool m_active = false;
#if defined(Q_OS_UNIX)
    std::uint64_t m_oldLimit = 0;
    bool m_signalSet = false;
    struct sigaction m_oldSignal {};
#endif
};
