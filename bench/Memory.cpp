#include "BenchSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// GNU time reports the peak resident memory of the whole process it starts,
// which (unlike a process started from this large one) begins small.
const QString TimeProgram = QStringLiteral("/usr/bin/time");

// The largest ratio of the editor's peak to the bare program's we accept.
constexpr double MemoryTarget = 1.1;

// Runs a probe program in the game directory; its peak memory in KiB, or -1.
long RunProbe(const QString& program, const QString& gameDir)
{
    QProcess probe;
    probe.setWorkingDirectory(gameDir);
    // The probe inherits the platform and screen that main set for the bench.
    probe.start(TimeProgram, {QStringLiteral("-f"), QStringLiteral("peak-kib %M"), program});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return -1;
    const QList<QByteArray> lines = probe.readAllStandardError().trimmed().split('\n');
    const QList<QByteArray> words = lines.last().split(' ');
    bool ok = false;
    const long kib = words.size() == 2 && words[0] == "peak-kib" ? words[1].toLong(&ok) : -1;
    return ok ? kib : -1;
}

long Median(std::vector<long> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void ReportMemory(const QString& programDir, int runs)
{
    if (!QFileInfo(TimeProgram).isExecutable()) {
        std::printf("\npeak memory: no %s (Debian package time)\n", qPrintable(TimeProgram));
        return;
    }
    BenchGame game;
    const QString editor = QDir(programDir).filePath(QStringLiteral("kelpmark-memory-editor"));
    const QString bare = QDir(programDir).filePath(QStringLiteral("kelpmark-memory-bare"));
    std::vector<long> editorKib;
    std::vector<long> bareKib;
    // Alternately, so that both see the same machine.
    for (int run = 0; run < runs; ++run) {
        editorKib.push_back(RunProbe(editor, game.Dir()));
        bareKib.push_back(RunProbe(bare, game.Dir()));
    }
    if (!game.Ready() || std::count(editorKib.begin(), editorKib.end(), -1) > 0
        || std::count(bareKib.begin(), bareKib.end(), -1) > 0) {
        std::printf("\npeak memory: a probe program failed\n");
        return;
    }
    const long editorPeak = Median(editorKib);
    const long barePeak = Median(bareKib);
    const double ratio = static_cast<double>(editorPeak) / static_cast<double>(barePeak);
    const auto range = [](const std::vector<long>& kib) {
        const auto [least, most] = std::minmax_element(kib.begin(), kib.end());
        return QStringLiteral("%1 to %2 MiB").arg(*least / 1024.0, 0, 'f', 1).arg(*most / 1024.0, 0, 'f', 1);
    };
    std::printf("\npeak resident memory of the whole process, median of %d runs each:\n\n", runs);
    std::printf("| program | peak | runs ranged over |\n|---|---|---|\n");
    std::printf("| the editor after loading a game (shown, painted) | %.1f MiB | %s |\n", editorPeak / 1024.0,
                qPrintable(range(editorKib)));
    std::printf("| a bare Qt Widgets program showing a window of the same size with the same menu bar | %.1f MiB | %s |\n",
                barePeak / 1024.0, qPrintable(range(bareKib)));
    std::printf("| difference (ratio, at most %.2f) | %.1f MiB (%.2f%s) | |\n", MemoryTarget,
                (editorPeak - barePeak) / 1024.0, ratio, ratio <= MemoryTarget ? "" : ", missed");
}
