#pragma once

#include "support/FakePrompter.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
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
    // Only what RecordIteration is handed, for each iteration; the median of
    // the repetitions.
    Manual,
    // As Manual, but each repetition keeps the median of its iterations, and
    // the least of those medians over the repetitions stands for the measure:
    // for the processor time of this thread, which other programs can only
    // make longer (through the caches and the cores they share).
    LeastMedian,
    // A case and its baseline timed in turns in one benchmark (RecordPair),
    // so that both see the same state of the machine; each repetition keeps
    // the median of each side's iterations and their ratio, and the row gives
    // the medians of those over the repetitions, the ratio's spread with them.
    Paired,
};

// The names under which the summary finds the two sides of a Paired measure.
[[nodiscard]] inline std::string CaseSide(const std::string& name) { return name + "#case"; }
[[nodiscard]] inline std::string BaselineSide(const std::string& name) { return name + "#baseline"; }
[[nodiscard]] inline std::string RatioSide(const std::string& name) { return name + "#ratio"; }

// `iterations`: a fixed number of iterations in each repetition, or 0 for as
// many as the library's --benchmark_min_time asks.
void RegisterMeasure(const std::string& name, BenchFunction work, Timing timing, int iterations = 0);
void AddRow(const BenchRow& row);
// A case and its one baseline, registered as "<key>" and "<key>/baseline".
struct BenchPair {
    std::string key;
    std::string caseText;
    std::string baselineText;
    double target;
};
void RegisterPair(const BenchPair& pair, BenchFunction measured, BenchFunction baseline, Timing timing,
                  int iterations = 0);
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

// Counts the paint events of a widget and of the pages of the scroll areas
// in it, to check that a case really painted.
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

// Hands the library the time of one iteration that ran `runs` times the work
// timed, and keeps it, per run, among the iterations of a LeastMedian measure.
void RecordIteration(benchmark::State& state, double seconds, int runs = 1);

// Times one run of `work` for a manual-time benchmark, by the processor time it takes.
template <typename Work>
void TimeIteration(benchmark::State& state, Work&& work)
{
    RecordIteration(state, TimeOnce(std::forward<Work>(work)));
}

// Hands the library one iteration of a Paired measure: the time of `runs`
// runs of the case and as many of its baseline, taken in turns.
void RecordPair(benchmark::State& state, double caseSeconds, double baselineSeconds, int runs);

// The counters that carry a repetition's medians, in microseconds, and a
// Paired measure's ratio of one repetition.
inline const std::string MedianCounter = "median_us";
inline const std::string CaseCounter = "case_us";
inline const std::string BaselineCounter = "baseline_us";
inline const std::string RatioCounter = "ratio";
