// The windows against copies of themselves with nothing of the editor behind
// them: each case is the editor's own code path on its real window; its floor
// is a copy of that window made of the same classes (the editor's own widgets
// where the window has them), its stock copy one made of stock Qt widgets,
// each with the same texts, places and fonts, doing the same visible work.
// Case against floor is what the session and the views add; floor against
// stock copy is what the editor's own widgets save.

#include "BenchEditor.h"

#include "session/EditorSession.h"
#include "ui/windows/MainWindow.h"
#include "formats/BaseFile.h"
#include "store/FileStore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>

#include <ctime>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

constexpr int GridButtons = LoadedEditor::GridButtons;
// A redraw takes some 10 microseconds, near the grain of the thread's clock
// and of caches refilled by the paint after it: each iteration times many of
// them (and as many of the baseline), each repetition a fixed number of such
// iterations.
constexpr int RedrawsPerSample = 64;
constexpr int SamplesPerRepetition = 16;

// Checks once, before timing, that a window of the kind timed really gets painted.
bool PaintsWhenShown(QWidget& window)
{
    WatchPaints(window);
    window.show();
    Settle();
    return PaintsSeen(window) > 0;
}

void LoadShown(benchmark::State& state)
{
    LoadedEditor editor;
    if (Failed(state, editor.Ready(), "the demo game did not load"))
        return;
    WatchPaints(editor.Client());
    const int paintsBefore = PaintsSeen(editor.Client());
    for (auto _ : state) {
        editor.Unload();
        TimeIteration(state, [&] {
            editor.window.ShowLoadedGame();
            Settle();
        });
    }
    Failed(state, PaintsSeen(editor.Client()) > paintsBefore, "the window was not painted");
}

void LoadShownCopy(benchmark::State& state, Widgets widgets)
{
    std::vector<ShapeChange> load;
    std::vector<ShapeChange> unload;
    std::unique_ptr<PlainWindow> plain;
    {
        LoadedEditor editor;
        if (Failed(state, editor.Ready(), "the demo game did not load"))
            return;
        editor.Unload();
        const WindowShape before = editor.Shape();
        editor.window.ShowLoadedGame();
        Settle();
        const WindowShape after = editor.Shape();
        if (Failed(state, before.unknown.isEmpty(), "the main window has widgets the copy cannot make"))
            return;
        load = ChangesBetween(before, after);
        unload = ChangesBetween(after, before);
        plain = std::make_unique<PlainWindow>(before, widgets);
    }
    plain->Window().show();
    Settle();
    for (auto _ : state) {
        plain->Apply(unload);
        Settle();
        TimeIteration(state, [&] {
            plain->Apply(load);
            Settle();
        });
    }
    state.counters["changes"] = static_cast<double>(load.size());
}

// Base 1 of the demo slot, and the same base holding the grid of base 2, so
// that each redraw changes the captions.
struct TwoGrids {
    LoadedEditor editor;
    std::vector<std::uint8_t> other;

    TwoGrids() : other(editor.store.File(FileId::Base).working)
    {
        // The facility codes and the days bytes lie back to back.
        static_assert(BaseFile::DaysOffset == BaseFile::FacilityOffset + BaseFile::CellCount);
        const auto grid = [this](int base) {
            return other.begin() + static_cast<std::ptrdiff_t>(BaseFile::BaseOffset(base) + BaseFile::FacilityOffset);
        };
        std::copy_n(grid(2), 2 * BaseFile::CellCount, grid(1));
    }
    void Swap() { std::swap(editor.store.File(FileId::Base).working, other); }
};

// RedrawGrid and its baseline in turns on the same window, so that both see
// the same state of the machine: the baseline sets the same 36 captions on
// the same buttons with no lookups. Each takes the grid both ways in turn.
void RedrawGridPaired(benchmark::State& state)
{
    TwoGrids grids;
    if (Failed(state, grids.editor.Ready(), "the demo game did not load"))
        return;
    bool swapped = false;
    const auto swap = [&] {
        grids.Swap();
        swapped = !swapped;
    };
    std::array<QPushButton*, GridButtons> buttons{};
    std::array<std::array<QString, GridButtons>, 2> captions; // [1] with the grids swapped
    for (int grid = 0; grid < 2; ++grid) {
        swap();
        grids.editor.window.RedrawGrid();
        for (std::size_t i = 0; i < GridButtons; ++i) {
            buttons[i] = grids.editor.GridButton(static_cast<int>(i) + 1);
            captions[swapped ? 1 : 0][i] = buttons[i]->text();
        }
    }
    Settle();
    int changed = 0;
    for (std::size_t i = 0; i < GridButtons; ++i)
        changed += captions[0][i] != captions[1][i] ? 1 : 0;
    const auto redraw = [&] {
        swap();
        const double seconds = TimeOnce([&] { grids.editor.window.RedrawGrid(); });
        Settle();
        return seconds;
    };
    const auto setCaptions = [&] {
        swap();
        const std::array<QString, GridButtons>& shown = captions[swapped ? 1 : 0];
        const double seconds = TimeOnce([&] {
            for (std::size_t i = 0; i < GridButtons; ++i)
                buttons[i]->setText(shown[i]);
        });
        Settle();
        return seconds;
    };
    for (auto _ : state) {
        double caseSeconds = 0;
        double baselineSeconds = 0;
        for (int turn = 0; turn < RedrawsPerSample / 2; ++turn) {
            caseSeconds += redraw();
            baselineSeconds += setCaptions();
            baselineSeconds += setCaptions();
            caseSeconds += redraw();
        }
        RecordPair(state, caseSeconds, baselineSeconds, RedrawsPerSample);
    }
    state.counters["changed"] = changed;
    Failed(state, changed > 0, "the two grids show the same captions");
}

void MainWindowShown(benchmark::State& state)
{
    FakePrompter prompter{FakePrompter::WhenEmpty::Cancel};
    EditorSession session(prompter);
    const auto build = [&] { return std::make_unique<MainWindow>(session); };
    if (Failed(state, PaintsWhenShown(*build()), "the main window was not painted"))
        return;
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window;
        TimeIteration(state, [&] {
            window = build();
            window->show();
            Settle();
        });
        window.reset();
        Settle();
    }
}

void MainWindowShownCopy(benchmark::State& state, Widgets widgets)
{
    WindowShape shape;
    {
        FakePrompter prompter{FakePrompter::WhenEmpty::Cancel};
        EditorSession session(prompter);
        MainWindow window(session);
        window.show();
        Settle();
        shape = ShapeOf(*window.centralWidget(), window.menuBar());
    }
    if (Failed(state, shape.unknown.isEmpty(), "the main window has widgets the copy cannot make"))
        return;
    const auto build = [&] { return std::make_unique<PlainWindow>(shape, widgets); };
    if (Failed(state, PaintsWhenShown(build()->Window()), "the plain window was not painted"))
        return;
    for (auto _ : state) {
        std::unique_ptr<PlainWindow> window;
        TimeIteration(state, [&] {
            window = build();
            window->Window().show();
            Settle();
        });
        window.reset();
        Settle();
    }
    state.counters["widgets"] = static_cast<double>(shape.controls.size());
}

void OpenDiplomacy(LoadedEditor& editor)
{
    editor.window.findChild<QAction*>(QStringLiteral("mnuDiplom"))->trigger();
}

QWidget* ShownDiplomacy()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("frmDiplom") && window->isVisible())
            return window;
    }
    return nullptr;
}

void CloseDiplomacy(QWidget* diplomacy)
{
    diplomacy->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
}

void DiplomacyShown(benchmark::State& state)
{
    LoadedEditor editor;
    if (Failed(state, editor.Ready(), "the demo game did not load"))
        return;
    for (auto _ : state) {
        TimeIteration(state, [&] {
            OpenDiplomacy(editor);
            Settle();
        });
        QWidget* diplomacy = ShownDiplomacy();
        if (Failed(state, diplomacy != nullptr, "the diplomacy window did not open"))
            return;
        CloseDiplomacy(diplomacy);
    }
}

// The case opens the diplomacy window in place of the main window, so the
// copy shows a copy of the one in place of a copy of the other.
void DiplomacyShownCopy(benchmark::State& state, Widgets widgets)
{
    WindowShape shape;
    WindowShape mainShape;
    {
        LoadedEditor editor;
        if (Failed(state, editor.Ready(), "the demo game did not load"))
            return;
        mainShape = editor.Shape();
        OpenDiplomacy(editor);
        QWidget* diplomacy = ShownDiplomacy();
        if (Failed(state, diplomacy != nullptr, "the diplomacy window did not open"))
            return;
        WatchPaints(*diplomacy);
        Settle();
        if (Failed(state, PaintsSeen(*diplomacy) > 0, "the diplomacy window was not painted"))
            return;
        shape = ShapeOf(*diplomacy, nullptr);
        CloseDiplomacy(diplomacy);
    }
    if (Failed(state, shape.unknown.isEmpty() && mainShape.unknown.isEmpty(),
               "the windows have widgets the copy cannot make"))
        return;
    PlainWindow main(mainShape, widgets);
    main.Window().show();
    Settle();
    for (auto _ : state) {
        std::unique_ptr<PlainWindow> window;
        TimeIteration(state, [&] {
            window = std::make_unique<PlainWindow>(shape, widgets);
            window->Window().show();
            main.Window().hide();
            Settle();
        });
        window.reset();
        main.Window().show();
        Settle();
    }
    state.counters["widgets"] = static_cast<double>(shape.controls.size());
}

// Runs a start-up probe program once: the seconds from just before it is
// started to the end of its window's first paint, or a negative number.
double StartToFirstPaint(const QString& program)
{
    QProcess probe;
    // The probe inherits the platform and screen that main set for the bench.
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    probe.start(program, {});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return -1;
    const QList<QByteArray> words = probe.readAllStandardOutput().trimmed().split(' ');
    bool ok = false;
    const long long painted = words.size() == 2 && words[0] == "first-paint-ns" ? words[1].toLongLong(&ok) : -1;
    if (!ok)
        return -1;
    return static_cast<double>(painted - (static_cast<long long>(start.tv_sec) * 1000000000LL + start.tv_nsec))
           / 1e9;
}

// The editor and the bare program started in turns in one benchmark: editor,
// bare, bare, editor. A start takes some 30 ms of the clock, most of it the
// loading of the same libraries, and a busy machine slows both alike only
// when they run close together.
constexpr int StartsPerRepetition = 4;

void StartUpPaired(benchmark::State& state)
{
    const QDir here(QCoreApplication::applicationDirPath());
    const QString editor = here.filePath(QStringLiteral("kelpmark-startup-editor"));
    const QString bare = here.filePath(QStringLiteral("kelpmark-startup-bare"));
    for (auto _ : state) {
        const double seconds[] = {StartToFirstPaint(editor), StartToFirstPaint(bare), StartToFirstPaint(bare),
                                  StartToFirstPaint(editor)};
        if (Failed(state, std::all_of(std::begin(seconds), std::end(seconds), [](double s) { return s > 0; }),
                   "a probe program did not paint its window"))
            return;
        RecordPair(state, seconds[0] + seconds[3], seconds[1] + seconds[2], 2);
    }
}


// A window case with its floor and its stock copy: rows for the case against
// the floor, and for the floor against the stock copy.
struct WindowCase {
    const char* key;
    const char* caseText;
    const char* copyText; // what the copies do, made of either kind of widgets
    double target;        // of the case against its floor
    void (*measured)(benchmark::State&);
    void (*copy)(benchmark::State&, Widgets);
};

// The editor's own widgets are to cost no more than stock ones, within the
// noise of a run: where a window's only own class is PlainLabel (a QLabel
// held to plain text) the two copies cost the same.
constexpr double OwnWidgetsTarget = 1.05;

} // namespace

void RegisterWindowBenchmarks()
{
    const WindowCase windows[] = {
        {"LoadGame/shown", "Load Game shown on the main window (header lines, grid, enabling, painted)",
         "the same texts and states set on a copy of the window, painted", 1.3, LoadShown, LoadShownCopy},
        {"MainWindow/shown", "the main window built, shown and painted once",
         "a copy of the window with the same menu bar and widgets, shown and painted", 1.15, MainWindowShown,
         MainWindowShownCopy},
        {"Diplomacy/shown", "the diplomacy window opened and painted once",
         "a copy of the window with the same buttons and labels shown and painted, a copy of the main window hidden",
         1.15, DiplomacyShown, DiplomacyShownCopy},
    };
    for (const WindowCase& window : windows) {
        const std::string key = window.key;
        const std::string copyText = window.copyText;
        RegisterMeasure(key, window.measured, Timing::LeastMedian);
        RegisterMeasure(key + "/floor", [copy = window.copy](benchmark::State& state) { copy(state, Widgets::Own); },
                        Timing::LeastMedian);
        RegisterMeasure(key + "/stock", [copy = window.copy](benchmark::State& state) { copy(state, Widgets::Stock); },
                        Timing::LeastMedian);
        AddRow({key, key + "/floor", window.caseText, copyText + ", of the editor's widget classes", window.target});
        AddRow({key + "/floor", key + "/stock", "(check) " + copyText + ", of the editor's widget classes",
                "the same of stock Qt widgets", OwnWidgetsTarget});
    }
    RegisterMeasure("RedrawGrid", RedrawGridPaired, Timing::Paired, SamplesPerRepetition);
    AddRow({CaseSide("RedrawGrid"), BaselineSide("RedrawGrid"), "RedrawGrid of the 36 grid buttons",
            "the same 36 captions set on the same buttons, no lookups, in turns with the case", 1.15});
    RegisterMeasure("StartUp", StartUpPaired, Timing::Paired, StartsPerRepetition);
    AddRow({CaseSide("StartUp"), BaselineSide("StartUp"),
            "the whole editor process, from its start to the first paint of the main window",
            "a bare Qt program showing a window with the same menu bar, to its first paint, in turns with the case",
            1.15});
}
