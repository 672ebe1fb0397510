#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

// A whole editing session run through EditorSession, the operations the
// windows call, with the texts they then redraw read back: a slot built on
// disk from a stream of choices (files of every length, broken files, folders
// and links in their place), then a script of commands with typed answers,
// Saves among them. After every step the session's state is the one the
// script expects (a game loaded, Save enabled), and no byte is lost:
// each written file keeps the length it was read with and every byte the
// executed commands do not own; loc.dat and astore.dat are never written; a
// file whose flag is clear is untouched; each backup equals the file as
// loaded; nothing but Save writes, and nothing is left behind. The fuzz target
// and the randomized test both drive it.
namespace ScriptedSession {

// Where a session's choices come from.
class Choices {
public:
    virtual ~Choices() = default;
    // A whole number from 0 to bound - 1 (bound from 1 to 2^32 - 1); 0 once
    // the choices have run out.
    virtual std::uint32_t Below(std::uint32_t bound) = 0;
    // The choices have run out: the script ends.
    [[nodiscard]] virtual bool Done() const = 0;
};

// Choices read front to back from bytes (a fuzzer's input): one byte for a
// bound up to 256, two up to 65536, four above, little-endian, taken modulo the bound.
class InputChoices : public Choices {
public:
    explicit InputChoices(std::span<const std::uint8_t> input) : m_input(input) {}
    std::uint32_t Below(std::uint32_t bound) override;
    [[nodiscard]] bool Done() const override { return m_at >= m_input.size(); }

private:
    std::span<const std::uint8_t> m_input;
    std::size_t m_at = 0;
};

// A given number of choices drawn from a seeded generator. It also writes down
// the bytes from which InputChoices makes the very same choices.
class RandomChoices : public Choices {
public:
    RandomChoices(std::uint32_t seed, std::size_t count) : m_random(seed), m_left(count) {}
    std::uint32_t Below(std::uint32_t bound) override;
    [[nodiscard]] bool Done() const override { return m_left == 0; }
    [[nodiscard]] const std::vector<std::uint8_t>& Recorded() const { return m_recorded; }

private:
    std::mt19937 m_random;
    std::size_t m_left;
    std::vector<std::uint8_t> m_recorded;
};

struct Report {
    std::vector<std::string> faults; // every broken promise, with its step
    std::vector<std::string> steps;  // the script as run, for a failure message
    int loads = 0;                   // successful Load Games
    int failedLoads = 0;
    int saves = 0;                   // Saves that wrote every flagged file
    int failedSaves = 0;
    int answers = 0;                 // typed answers handed to the commands
    std::map<std::string, int> tally; // how often each kind of file, answer and message came up
};

// Runs one session in gameDir, an empty folder that is made the current
// directory for the session's length (Load Game reads below it). With a trace,
// every step is written to it as soon as it has run.
[[nodiscard]] Report Run(const QString& gameDir, Choices& choices, std::ostream* trace = nullptr);

// The script as one text, a step a line, and the faults after it.
[[nodiscard]] std::string Describe(const Report& report);

// A small seed corpus for the fuzz target: the inputs of a few random sessions.
[[nodiscard]] std::vector<std::vector<std::uint8_t>> SeedInputs();

} // namespace ScriptedSession
