#include "BenchSupport.h"

#include "DemoGame.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <ctime>

namespace {

std::vector<BenchPair>& Pairs()
{
    static std::vector<BenchPair> pairs;
    return pairs;
}

const char* PaintCountProperty = "benchPaints";

class PaintCounter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            watched->setProperty(PaintCountProperty, watched->property(PaintCountProperty).toInt() + 1);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void RegisterPair(const BenchPair& pair, BenchFunction measured, BenchFunction baseline, bool manualTime)
{
    Pairs().push_back(pair);
    benchmark::internal::Benchmark* one = benchmark::RegisterBenchmark(pair.key.c_str(), std::move(measured));
    benchmark::internal::Benchmark* other =
        benchmark::RegisterBenchmark((pair.key + "/baseline").c_str(), std::move(baseline));
    for (benchmark::internal::Benchmark* b : {one, other}) {
        b->Unit(benchmark::kMicrosecond);
        if (manualTime)
            b->UseManualTime();
    }
}

const std::vector<BenchPair>& RegisteredPairs()
{
    return Pairs();
}

BenchGame::BenchGame() : m_previousDir(QDir::currentPath())
{
    m_ready = m_dir.isValid() && DemoGame::WriteDemoGame(m_dir.path()) && QDir::setCurrent(m_dir.path());
}

BenchGame::~BenchGame()
{
    QDir::setCurrent(m_previousDir);
}

double ThreadSeconds()
{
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
    widget.installEventFilter(new PaintCounter(&widget));
}

int PaintsSeen(QWidget& widget)
{
    return widget.property(PaintCountProperty).toInt();
}
