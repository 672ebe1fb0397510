/*
 * Waits on a child and drains its pipes without blocking for good. Wait polls waitpid, while in
 * Read and ReadAll a poll() guards the read that follows. The time allowed becomes one fixed
 * deadline on entry, so retries and partial reads share it instead of starting it afresh. Describe
 * puts the status from Wait into words.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until a deadline, for poll().
int Left(Clock::time_point deadline)
{
    // Rounds down, so 1.9 ms gives 1. A deadline already passed gives 0, because poll() takes a
    // negative timeout as no limit at all.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the pipe has something to read (or is closed).
bool Readable(int fd, Clock::time_point deadline)
{
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        // A hang-up is reported though only POLLIN is asked for, so a closed pipe counts as ready
        // and the caller's read() then finds the end.
        const int ready = ::poll(&wanted, 1, Left(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

} // namespace

void ResetSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) {
        std::signal(signal, SIG_DFL);
        sigaddset(&set, signal);
    }
    // Unblocked last, so that a signal already pending meets the default action, not an earlier
    // handler.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

std::optional<int> Wait(pid_t child, std::chrono::milliseconds within, bool stopped)
{
    // Polled: waitpid itself has no time limit. The child's end is the event;
    // the pause between two looks only keeps this from spinning.
    const auto deadline = Clock::now() + within;
    for (;;) {
        int status = 0;
        const pid_t got = ::waitpid(child, &status, WNOHANG | (stopped ? WUNTRACED : 0));
        // An ended child is reaped by this call, so a second Wait for it gets nullopt.
        if (got == child)
            return status;
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool Read(int fd, void* data, std::size_t size, std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + within;
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        if (!Readable(fd, deadline))
            return false;
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> ReadAll(int fd, std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + within;
    std::string all;
    char buffer[4096];
    for (;;) {
        if (!Readable(fd, deadline))
            return std::nullopt;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        // The end comes only once every copy of the write end is closed, the caller's own
        // included.
        if (got == 0)
            return all;
        all.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string Describe(int status)
{
    // On Linux a raw status of 256 reads as exit status 1.
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + std::to_string(WTERMSIG(status)) + " ("
            + strsignal(WTERMSIG(status)) + ")";
    if (WIFSTOPPED(status))
        return "stopped by signal " + std::to_string(WSTOPSIG(status));
    return "status " + std::to_string(status);
}

} // namespace ChildProcess
