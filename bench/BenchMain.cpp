// The editor's benchmarks: each case beside its baseline, their repetitions
// interleaved at random in one run, then the medians side by side.

#include "BenchSupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Shows the usual console report and keeps each benchmark's median.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Result& result = m_results[run.run_name.function_name];
            if (run.error_occurred)
                result.error = run.error_message;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                result.median = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                result.repetitions.push_back(run.GetAdjustedRealTime());
        }
    }

    // The pairs side by side, as a table; false when a benchmark failed.
    bool PrintPairs() const
    {
        bool allRan = true;
        std::printf("\nmedians in microseconds, each case against its baseline in the same run:\n\n");
        std::printf("| case | median | baseline | median | ratio | at most |\n|---|---|---|---|---|---|\n");
        for (const BenchPair& pair : RegisteredPairs()) {
            const auto found = m_results.find(pair.key);
            const auto base = m_results.find(pair.key + "/baseline");
            if (found == m_results.end() || base == m_results.end())
                continue;
            if (!found->second.error.empty() || !base->second.error.empty()) {
                std::printf("| %s | failed: %s%s |\n", pair.caseText.c_str(), found->second.error.c_str(),
                            base->second.error.c_str());
                allRan = false;
                continue;
            }
            const double measured = found->second.Median();
            const double baseline = base->second.Median();
            const double ratio = measured / baseline;
            std::printf("| %s | %.1f | %s | %.1f | %.2f | %.2f%s |\n", pair.caseText.c_str(), measured,
                        pair.baselineText.c_str(), baseline, ratio, pair.target,
                        ratio <= pair.target ? "" : " (missed)");
        }
        return allRan;
    }

private:
    struct Result {
        double median = -1;
        std::vector<double> repetitions;
        std::string error;
        [[nodiscard]] double Median() const
        {
            if (median >= 0 || repetitions.empty())
                return median;
            std::vector<double> sorted = repetitions;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
    };
    std::map<std::string, Result> m_results;
};

// The offscreen platform says at every fixed-size main window shown that it
// cannot hand size hints on; nothing else it says is dropped.
QtMessageHandler g_defaultHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_defaultHandler = qInstallMessageHandler(QuietHandler);

    // Our defaults first, so that the command line overrides them.
    const char* defaults[] = {"--benchmark_repetitions=31", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true", "--benchmark_min_time=0.1"};
    int memoryRuns = 7;
    std::vector<char*> args{argv[0]};
    for (const char* flag : defaults)
        args.push_back(const_cast<char*>(flag));
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--memory_runs=", 14) == 0)
            memoryRuns = std::atoi(argv[i] + 14);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    RegisterFileBenchmarks();
    RegisterWindowBenchmarks();
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool allRan = reporter.PrintPairs();
    if (memoryRuns > 0)
        ReportMemory(QCoreApplication::applicationDirPath(), memoryRuns);
    benchmark::Shutdown();
    return allRan ? 0 : 1;
}
