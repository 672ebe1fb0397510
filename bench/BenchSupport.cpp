/*
 * Keeps the register of measures and summary rows, turns the samples of a repetition into median
 * counters, and gives the cases a game directory, a thread clock and paint counts. Measures and
 * rows are registered first; when the library runs a LeastMedian or Paired measure, a wrapper
 * empties the shared sample buffers, lets the work fill them through RecordIteration or
 * RecordPair, and stores their medians as counters for the reporter. Rows, timings and buffers are
 * function-local statics used without a lock, so registering and recording belong on one thread.
 */
#include "BenchSupport.h"

#include "DemoGame.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <ctime>
#include <map>

namespace {

std::vector<BenchRow>& AllRows()
{
    static std::vector<BenchRow> rows;
    return rows;
}

std::map<std::string, Timing>& Timings()
{
    static std::map<std::string, Timing> timings;
    return timings;
}

// Takes the value at the nearest rank, without interpolating, from a sorted copy. With 31 values
// the quartiles are at indexes 8 and 23 (7.5 and 22.5 rounded up); with 8 values the median is at
// index 4, the upper of the two middle ones. The values must not be empty.
double Sorted(std::vector<double> values, double at)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1) + 0.5)];
}

// The quartiles and the least of the repetitions, beside the library's own
// mean, median and standard deviation.
double LowerQuartile(const std::vector<double>& values)
{
    return Sorted(values, 0.25);
}

double UpperQuartile(const std::vector<double>& values)
{
    return Sorted(values, 0.75);
}

double Least(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

const char* PaintCountProperty = "benchPaints";

// Counts paint events into the property of the widget watched, `root`.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& root) : QObject(&root), m_root(root) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Setting the property sends the root an event of its own, but not a paint event, so the
        // count does not feed itself. Before the first paint the property is unset and reads as 0.
        if (event->type() == QEvent::Paint)
            m_root.setProperty(PaintCountProperty, m_root.property(PaintCountProperty).toInt() + 1);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_root;
};

// The iterations of the LeastMedian or Paired run going on, per run of the
// work, in microseconds: [0] a LeastMedian measure's or a Paired case's, [1]
// a Paired baseline's.
std::array<std::vector<double>, 2>& Iterations()
{
    static std::array<std::vector<double>, 2> perRun;
    return perRun;
}

double Median(const std::vector<double>& values)
{
    return Sorted(values, 0.5);
}

} // namespace

void RegisterMeasure(const std::string& name, BenchFunction work, Timing timing, int iterations)
{
    Timings()[name] = timing;
    if (timing == Timing::LeastMedian || timing == Timing::Paired) {
        work = [work = std::move(work)](benchmark::State& state) {
            // The buffers are shared by all measures, and the library may call the work several
            // times while it looks for an iteration count, so samples left from an earlier call
            // would distort these medians.
            for (std::vector<double>& side : Iterations())
                side.clear();
            work(state);
            const auto& [measured, baseline] = Iterations();
            // An empty baseline buffer tells a LeastMedian measure from a Paired one. Work that
            // was skipped before recording anything leaves both empty and sets no counter, which
            // also keeps Median from an empty list.
            if (!measured.empty() && baseline.empty())
                state.counters[MedianCounter] = Median(measured);
            if (!measured.empty() && !baseline.empty()) {
                state.counters[CaseCounter] = Median(measured);
                state.counters[BaselineCounter] = Median(baseline);
                state.counters[RatioCounter] = Median(measured) / Median(baseline);
            }
        };
    }
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), std::move(work));
    b->Unit(benchmark::kMicrosecond);
    // Without this the library would ignore the times handed to SetIterationTime and use its own
    // clock over the loop.
    if (timing != Timing::Whole)
        b->UseManualTime();
    if (iterations > 0)
        b->Iterations(iterations);
    b->ComputeStatistics("q1", LowerQuartile)->ComputeStatistics("q3", UpperQuartile)->ComputeStatistics("least", Least);
}

void AddRow(const BenchRow& row)
{
    AllRows().push_back(row);
}

void RegisterPair(const BenchPair& pair, BenchFunction measured, BenchFunction baseline, Timing timing,
                  int iterations)
{
    const std::string base = pair.key + "/baseline";
    RegisterMeasure(pair.key, std::move(measured), timing, iterations);
    RegisterMeasure(base, std::move(baseline), timing, iterations);
    AddRow({pair.key, base, pair.caseText, pair.baselineText, pair.target});
}

const std::vector<BenchRow>& Rows()
{
    return AllRows();
}

Timing TimingOf(const std::string& name)
{
    // Cuts a side name such as "Roster/shown#case" back to the registered "Roster/shown"; a name
    // without '#' is looked up whole. Registered names must therefore contain no '#'.
    const auto found = Timings().find(name.substr(0, name.find('#')));
    return found == Timings().end() ? Timing::Whole : found->second;
}

void RecordIteration(benchmark::State& state, double seconds, int runs)
{
    state.SetIterationTime(seconds);
    // The library gets the time of the whole iteration, the buffer the time per run in
    // microseconds: 0.003 seconds for 2 runs is kept as 1500.
    Iterations()[0].push_back(seconds / runs * 1e6);
}

void RecordPair(benchmark::State& state, double caseSeconds, double baselineSeconds, int runs)
{
    state.SetIterationTime(caseSeconds + baselineSeconds);
    Iterations()[0].push_back(caseSeconds / runs * 1e6);
    Iterations()[1].push_back(baselineSeconds / runs * 1e6);
}

BenchGame::BenchGame() : m_previousDir(QDir::currentPath())
{
    // The chain stops at the first failure, so the current directory changes only once the demo
    // game is written.
    m_ready = m_dir.isValid() && DemoGame::WriteDemoGame(m_dir.path()) && QDir::setCurrent(m_dir.path());
}

BenchGame::~BenchGame()
{
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time QTemporaryDir removes it.
    QDir::setCurrent(m_previousDir);
}

double ThreadSeconds()
{
    // Time spent asleep or waiting is not counted, and only differences between two readings on
    // the same thread mean anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Settle()
{
    QCoreApplication::processEvents();
}

void WatchPaints(QWidget& widget)
{
    // The widget owns the counter. Each call adds another one, so watching a widget twice would
    // count its paints twice.
    auto* counter = new PaintCounter(widget);
    widget.installEventFilter(counter);
    // A window whose controls lie on a scrolling page is covered by the
    // area's opaque viewport and never painted itself: its page is.
    for (QScrollArea* area : widget.findChildren<QScrollArea*>()) {
        // The pages share the root's counter, so one pass that paints both the root and a page
        // adds more than one.
        if (area->widget() != nullptr)
            area->widget()->installEventFilter(counter);
    }
    if (auto* area = qobject_cast<QScrollArea*>(&widget); area != nullptr && area->widget() != nullptr)
        area->widget()->installEventFilter(counter);
}

int PaintsSeen(QWidget& widget)
{
    // Nothing here resets the count, so a caller interested in one step compares the values before
    // and after it.
    return widget.property(PaintCountProperty).toInt();
}
