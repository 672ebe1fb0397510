#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <sys/types.h>

// Helpers for tests that run the editor's code in a child process and signal
// it. Every wait is for an event and bounded in time, so that a busy machine
// makes a test slower, never wrong, and a child that hangs fails it.
namespace ChildProcess {

inline constexpr std::chrono::seconds Patience{60};

// In the child, first: the signals that end a process, and SIGXFSZ, back at
// their defaults and unblocked, whatever the test runner set.
void ResetSignals();

// Waits until the child ends (or, with `stopped`, stops) and returns its
// status from waitpid; nullopt when it did not within the time.
[[nodiscard]] std::optional<int> Wait(pid_t child, std::chrono::milliseconds within = Patience,
                                      bool stopped = false);

// Reads exactly `size` bytes from a pipe within the time; false at its end,
// on an error or when the time is up.
[[nodiscard]] bool Read(int fd, void* data, std::size_t size, std::chrono::milliseconds within = Patience);

// Everything a child writes into a pipe until it closes it, within the time.
[[nodiscard]] std::optional<std::string> ReadAll(int fd, std::chrono::milliseconds within = Patience);

// How a child ended, as words for a failure message.
[[nodiscard]] std::string Describe(int status);

} // namespace ChildProcess
