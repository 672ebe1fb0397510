#pragma once

#include "support/FakePrompter.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// A measure is one benchmark; a row of the summary sets one measure (the
// case) beside another (its baseline) and prints their values side by side.
// A case can have several baselines, and a baseline can be the case of
// another row.
struct BenchRow {
    std::string measured;
    std::string baseline;
    std::string caseText;
    std::string baselineText;
    double target; // the largest ratio of case to baseline we accept
};

using BenchFunction = std::function<void(benchmark::State&)>;

// How a measure is timed and summed up over its repetitions.
enum class Timing {
    // The clock over the whole loop; the median of the repetitions.
    Whole,
    // Only what TimeIteration times; the median of the repetitions.
    Manual,
    // Work too short for one timing to mean much: each iteration times a
    // sample of many runs (TimeSample), each repetition keeps the median of
    // its samples (ReportSamples), and the least of those medians stands for
    // the measure, the one least disturbed by other programs.
    Samples,
};

void RegisterMeasure(const std::string& name, BenchFunction work, Timing timing);
void AddRow(const BenchRow& row);
// A case and its one baseline, registered as "<key>" and "<key>/baseline".
struct BenchPair {
    std::string key;
    std::string caseText;
    std::string baselineText;
    double target;
};
void RegisterPair(const BenchPair& pair, BenchFunction measured, BenchFunction baseline, Timing timing);
[[nodiscard]] const std::vector<BenchRow>& Rows();
[[nodiscard]] Timing TimingOf(const std::string& name);

void RegisterFileBenchmarks();
void RegisterWindowBenchmarks();
void RegisterDialogBenchmarks();

// Peak resident memory of the editor after loading a game against a bare Qt
// Widgets program showing a window of the same size with the same menu bar,
// each as a process of its own.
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

// The processor time one run of `work` takes, in seconds.
template <typename Work>
[[nodiscard]] double TimeOnce(Work&& work)
{
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

// Times one run of `work` for a manual-time benchmark, by the processor time it takes.
template <typename Work>
void TimeIteration(benchmark::State& state, Work&& work)
{
    const double start = ThreadSeconds();
    work();
    state.SetIterationTime(ThreadSeconds() - start);
}

// The samples of a Timing::Samples measure: each is the processor time of
// `runs` runs of the timed part, in microseconds per run.
class Samples {
public:
    template <typename Work>
    void Time(benchmark::State& state, int runs, Work&& work)
    {
        double total = 0;
        for (int run = 0; run < runs; ++run)
            total += work();
        m_perRun.push_back(total / runs * 1e6);
        state.SetIterationTime(total);
    }
    // Hands the median of this repetition's samples to the summary.
    void Report(benchmark::State& state) const;

private:
    std::vector<double> m_perRun;
};

// The counter that carries a Samples measure's median of one repetition.
inline const std::string SampleCounter = "sample_us";
