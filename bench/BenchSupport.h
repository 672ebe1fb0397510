#pragma once

#include "support/FakePrompter.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// Each measured case is registered beside its baseline, under the names
// "<key>" and "<key>/baseline"; the summary prints their medians side by side.
struct BenchPair {
    std::string key;
    std::string caseText;
    std::string baselineText;
    double target; // the largest ratio of case to baseline we accept
};

using BenchFunction = std::function<void(benchmark::State&)>;

// Registers a pair. Window cases time only the part they measure (manual
// time), so that resetting a window between iterations costs nothing.
void RegisterPair(const BenchPair& pair, BenchFunction measured, BenchFunction baseline, bool manualTime);
[[nodiscard]] const std::vector<BenchPair>& RegisteredPairs();

void RegisterFileBenchmarks();
void RegisterWindowBenchmarks();

// Peak resident memory of the editor after loading a game against a bare Qt
// Widgets program showing one empty window, each as a process of its own.
void ReportMemory(const QString& programDir, int runs);


// The demo game's slots (GAME_1 in upper-case names, as the game writes
// them) in a temporary game directory that is the current directory for as
// long as it lives.
class BenchGame {
public:
    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    [[nodiscard]] bool Ready() const { return m_ready; }
    [[nodiscard]] QString Dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    bool m_ready = false;
};

// Delivers what is pending: window exposure, layout, and painting into the
// window's backing store.
void Settle();

// Counts the paint events of a widget, to check that a case really painted.
[[nodiscard]] int PaintsSeen(QWidget& widget);
void WatchPaints(QWidget& widget);

// The processor time this thread has used, in seconds. The window cases do
// all their work on the program's one thread (the offscreen platform paints
// into memory), so this counts their work and not the time the machine gave
// to other programs meanwhile.
[[nodiscard]] double ThreadSeconds();

// Times one run of `work` for a manual-time benchmark, by the processor time it takes.
template <typename Work>
void TimeIteration(benchmark::State& state, Work&& work)
{
    const double start = ThreadSeconds();
    work();
    state.SetIterationTime(ThreadSeconds() - start);
}
