#include "store/SaveSignals.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)

#include <atomic>
#include <csignal>

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the handler, which may run on any thread of the process.
std::atomic<int> deferring{0};
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Ends the program by the signal itself, as if no handler had been there:
// the parent sees the signal, not an exit status. Safe inside the handler,
// where the signal is blocked until the handler returns and then ends it.
void EndBy(int signal)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

void OnEndingSignal(int signal)
{
    pending.store(signal);
    if (deferring.load() == 0)
        EndBy(signal);
}

} // namespace

void SaveSignals::SetUp()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);

    struct sigaction handler {};
    handler.sa_handler = OnEndingSignal;
    sigemptyset(&handler.sa_mask);
    for (const int signal : EndingSignals)
        sigaddset(&handler.sa_mask, signal);
    // A system call the handler interrupts goes on, as it did without one.
    handler.sa_flags = SA_RESTART;
    for (const int signal : EndingSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_DFL)
            sigaction(signal, &handler, nullptr);
    }
}

SaveSignals::Deferred::Deferred()
{
    deferring.fetch_add(1);
}

SaveSignals::Deferred::~Deferred()
{
    // A signal that comes after the count reaches zero finds it there and ends
    // the program from its handler.
    if (deferring.fetch_sub(1) == 1) {
        if (const int signal = pending.load(); signal != 0)
            EndBy(signal);
    }
}

#else

void SaveSignals::SetUp() {}
SaveSignals::Deferred::Deferred() = default;
SaveSignals::Deferred::~Deferred() = default;

#endif
