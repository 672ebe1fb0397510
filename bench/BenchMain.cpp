// The editor's benchmarks: each case beside its baseline, their repetitions
// interleaved at random in one run, then their summaries side by side.

#include "BenchSupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace {

// Shows the usual console report and keeps each measure's summary over its
// repetitions: the median, or the least of the repetitions' medians, and the
// quartiles.
class PairReporter : public benchmark::ConsoleReporter {
public:
    // The library hands over finished runs in batches. Each aggregate run holds one statistic over
    // the repetitions and becomes one entry under its measure's name, or one under each of the
    // three side names for a Paired measure. PrintRows reads these entries once the benchmarks are
    // over.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The function name leaves out suffixes such as /iterations:8 or /manual_time that the
            // library adds to the printed name, so it equals the name given to RegisterMeasure and
            // TimingOf can find it.
            const std::string name = run.run_name.function_name;
            Result& result = m_results[name];
            if (run.error_occurred) {
                result.error = run.error_message;
                continue;
            }
            // Single repetitions carry no statistic to keep; they can arrive here when the command
            // line turns the aggregates-only display off.
            if (run.run_type != Run::RT_Aggregate)
                continue;
            // The library applies each statistic to the counters as well as to the times: with
            // case_us at 20, 24 and 21 in three repetitions, the "median" run carries 21. One
            // aggregate run therefore fills the same statistic for all three sides. An absent
            // counter is stored as -1, the same mark Result::Get gives for a missing aggregate.
            if (TimingOf(name) == Timing::Paired) {
                for (const auto& [side, counter] : {std::pair{CaseSide(name), CaseCounter},
                                                    std::pair{BaselineSide(name), BaselineCounter},
                                                    std::pair{RatioSide(name), RatioCounter}}) {
                    const auto found = run.counters.find(counter);
                    m_results[side].aggregates[run.aggregate_name] =
                        found == run.counters.end() ? -1 : found->second.value;
                }
                continue;
            }
            double value = run.GetAdjustedRealTime();
            // The library's own time is a mean over a repetition's iterations, which one slow
            // iteration can shift. The counter holds the median instead, so the "least" aggregate
            // of it is the least of the medians.
            if (TimingOf(name) == Timing::LeastMedian) {
                const auto counter = run.counters.find(MedianCounter);
                value = counter == run.counters.end() ? -1 : counter->second.value;
            }
            result.aggregates[run.aggregate_name] = value;
        }
    }

    // The rows side by side, as a table; false when a measure failed.
    bool PrintRows() const
    {
        bool allRan = true;
        std::printf("\nmicroseconds, each case against its baselines in the same run: the median of the repetitions,"
                    " or (*) the least of the repetitions' medians, or (+) for a case timed in turns with its"
                    " baseline the median of the repetitions' medians and of their ratios; spread: the middle half"
                    " of the repetitions as a share of their median:\n\n");
        std::printf("| case | µs | spread | baseline | µs | spread | ratio | at most |\n"
                    "|---|---|---|---|---|---|---|---|\n");
        for (const BenchRow& row : Rows()) {
            const auto found = m_results.find(row.measured);
            const auto base = m_results.find(row.baseline);
            if (found == m_results.end() || base == m_results.end())
                continue;
            if (!found->second.error.empty() || !base->second.error.empty()) {
                std::printf("| %s | failed: %s%s |\n", row.caseText.c_str(), found->second.error.c_str(),
                            base->second.error.c_str());
                allRan = false;
                continue;
            }
            const double measured = found->second.Value(row.measured);
            const double baseline = base->second.Value(row.baseline);
            // Get gives -1 for an aggregate that never arrived, so this catches a missing summary
            // as well as a zero baseline, by which the ratio below could not be divided.
            if (measured <= 0 || baseline <= 0) {
                std::printf("| %s | no summary |\n", row.caseText.c_str());
                allRan = false;
                continue;
            }
            const Timing timing = TimingOf(row.measured);
            double ratio = measured / baseline;
            std::string ratioText;
            if (timing == Timing::Paired) {
                // The two sides of one benchmark: the median of the repetitions' own ratios.
                const Result& ratios = m_results.at(RatioSide(row.measured.substr(0, row.measured.find('#'))));
                // This can differ from the ratio of the two printed medians. Cases of 10, 20 and
                // 30 against baselines of 10, 10 and 30 give ratios 1, 2 and 1, so 1.00 is printed
                // although the medians are 20 and 10. The lookup by at() relies on ReportRuns
                // storing the three sides together.
                ratio = ratios.Get("median");
                ratioText = " (spread " + Percent(ratios.Spread()) + ")";
            }
            const char* mark = timing == Timing::LeastMedian ? " (*)" : timing == Timing::Paired ? " (+)" : "";
            // A missed target is only marked in the row; it leaves allRan, and so the exit code,
            // as it was.
            std::printf("| %s | %.1f%s | %s | %s | %.1f%s | %s | %.2f%s | %.2f%s |\n", row.caseText.c_str(), measured,
                        mark, Percent(found->second.Spread()).c_str(), row.baselineText.c_str(), baseline, mark,
                        Percent(base->second.Spread()).c_str(), ratio, ratioText.c_str(), row.target,
                        ratio <= row.target ? "" : " (missed)");
        }
        return allRan;
    }

private:
    // The aggregates are keyed by the library's names (median) and by those RegisterMeasure adds
    // (q1, q3, least); a name changed there must change here too.
    struct Result {
        std::map<std::string, double> aggregates;
        std::string error;
        [[nodiscard]] double Get(const std::string& name) const
        {
            const auto found = aggregates.find(name);
            return found == aggregates.end() ? -1 : found->second;
        }
        [[nodiscard]] double Value(const std::string& measure) const
        {
            return Get(TimingOf(measure) == Timing::LeastMedian ? "least" : "median");
        }
        // Quartiles of 9 and 11 around a median of 10 give 0.2, printed as 20.0%. A LeastMedian
        // measure also uses its median here, not the least value shown beside it.
        [[nodiscard]] double Spread() const { return (Get("q3") - Get("q1")) / Get("median"); }
    };
    static std::string Percent(double share)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", share * 100);
        return text;
    }
    // Keyed by registered name or by side name. ReportRuns holds a reference to one entry while it
    // adds others, which a std::map allows because insertion moves no element.
    std::map<std::string, Result> m_results;
};

// The offscreen platform says at every fixed-size main window shown that it
// cannot hand size hints on; nothing else it says is dropped.
QtMessageHandler g_defaultHandler = nullptr;

// Forwards through g_defaultHandler without a null check, so it may be installed only where the
// previous handler is stored, as main does.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", KELPMARK_BENCH_PLATFORM);
    QApplication app(argc, argv);
    g_defaultHandler = qInstallMessageHandler(QuietHandler);

    // Our defaults first, so that the command line overrides them.
    const char* defaults[] = {"--benchmark_repetitions=31", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true", "--benchmark_min_time=0.1"};
    int memoryRuns = 7;
    std::vector<char*> args{argv[0]};
    for (const char* flag : defaults)
        args.push_back(const_cast<char*>(flag));
    // Qt has already taken its own options out of argv. --memory_runs= (14 characters) is kept
    // from the library, which would report it as unrecognised; a value of 0, or one that is no
    // number, turns the memory report off.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--memory_runs=", 14) == 0)
            memoryRuns = std::atoi(argv[i] + 14);
        else
            args.push_back(argv[i]);
    }
    // Initialize removes the flags it knows and lowers count, so whatever then remains after the
    // program name is an error and ends the program with 2.
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    // Registration fills the benchmark list as well as the rows and timings that the reporter
    // looks up, so it must precede the run. The table keeps the order in which rows were added.
    RegisterFileBenchmarks();
    RegisterWindowBenchmarks();
    RegisterDialogBenchmarks();
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool allRan = reporter.PrintRows();
    if (memoryRuns > 0)
        ReportMemory(QCoreApplication::applicationDirPath(), memoryRuns);
    benchmark::Shutdown();
    return allRan ? 0 : 1;
}
