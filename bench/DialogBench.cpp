// The table dialogs against the plainest dialog that shows the same table:
// each case opens a dialog from the main window's menu on the largest file it
// can show, up to the end of its first paint; its baseline shows a QDialog of
// the same size holding only a QTableView over a QStandardItemModel of the
// same rows, columns and texts. A dialog joins with one row of the table below.

#include "BenchEditor.h"

#include "DemoGame.h"
#include "formats/BaseFile.h"
#include "formats/BaseStores.h"
#include "formats/CraftFile.h"
#include "formats/LocFile.h"
#include "formats/SoldierFile.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS
#define CALLGRIND_ZERO_STATS
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Slot = 1;
// Each repetition keeps the median of this many samples of each side, a
// sample being two openings of the dialog and two of its plain table.
constexpr int SamplesPerRepetition = 8;
constexpr auto Case = DemoGame::NameCase::Upper;

bool Replace(const QString& gameDir, FileId id, const DemoGame::Image& bytes)
{
    QFile file(DemoGame::WrittenPath(gameDir, Slot, id, Case));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
        == static_cast<qint64>(bytes.size());
}

// soldier.dat with all 250 records in use: the demo's living aquanauts over
// and over, each name numbered.
bool FullRoster(const QString& gameDir)
{
    using namespace SoldierFile;
    const DemoGame::Image demo = DemoGame::MakeSlot(Slot)[FileId::Soldier];
    std::vector<int> living;
    for (int record = 0; record < RecordCount; ++record) {
        if (InUse(demo, record))
            living.push_back(record);
    }
    if (living.empty())
        return false;
    DemoGame::Image full = demo;
    constexpr std::size_t NameLength = 27;
    for (int record = 0; record < RecordCount; ++record) {
        const int from = living[static_cast<std::size_t>(record) % living.size()];
        std::uint8_t* to = full.data() + RecordOffset(record);
        std::memcpy(to, demo.data() + RecordOffset(from), RecordSize);
        char name[NameLength + 1] = {};
        std::snprintf(name, sizeof name, "%s %d", reinterpret_cast<const char*>(to + NameOffset), record + 1);
        std::memset(to + NameOffset, 0, NameLength);
        std::memcpy(to + NameOffset, name, std::min(std::strlen(name), NameLength));
    }
    return Replace(gameDir, FileId::Soldier, full);
}

// base.dat with all eight bases in use, their stores holding numbers of up to five digits.
bool AllBases(const QString& gameDir)
{
    DemoGame::Image base = DemoGame::MakeSlot(Slot)[FileId::Base];
    const char* names[] = {"Sargasso Hold", "Mariana Gate", "Benthic Arc", "Kelp Reach", "Tidal Spire"};
    for (int n = 4; n <= BaseFile::BaseCount; ++n)
        DemoGame::SetBaseName(base, n, names[n - 4]);
    for (int n = 1; n <= BaseFile::BaseCount; ++n) {
        for (const BaseStores::Item& item : BaseStores::OfferedItems())
            BaseStores::WriteCount(base, n, item.slot, (item.slot * 7919 + n * 131) % (BaseStores::MostCount + 1));
    }
    return Replace(gameDir, FileId::Base, base);
}

// loc.dat with every entry that is not a base an X-COM sub, each on a
// craft.dat record of its own that passes every check: the most rows the
// subs dialog shows. Fails when a record would be shown as not recognised.
bool FullFleet(const QString& gameDir)
{
    const DemoGame::Slot demo = DemoGame::MakeSlot(Slot);
    DemoGame::Image loc = demo[FileId::Loc];
    DemoGame::Image craft = demo[FileId::Craft];
    int home = -1;
    std::vector<int> free;
    for (int entry = 0; entry < LocFile::EntryCount; ++entry) {
        if (loc[LocFile::EntrySize * static_cast<std::size_t>(entry) + LocFile::TypeOffset] == LocFile::BaseType) {
            if (home < 0)
                home = entry;
        } else {
            free.push_back(entry);
        }
    }
    if (home < 0 || free.size() > static_cast<std::size_t>(CraftFile::RecordCount))
        return false;
    for (std::size_t n = 0; n < free.size(); ++n) {
        const int record = static_cast<int>(n);
        const int type = record % CraftFile::SubTypeCount;
        const CraftFile::SubType* sub = CraftFile::SubTypeOf(type);
        const int left = sub->weaponSlots >= 1 ? record % CraftFile::WeaponCount : CraftFile::NoWeapon;
        const int right = sub->weaponSlots >= 2 ? (record + 1) % CraftFile::WeaponCount : CraftFile::NoWeapon;
        const auto ammo = [](int weapon) { return weapon == CraftFile::NoWeapon ? 0 : CraftFile::WeaponOf(weapon)->mostAmmo / 2; };
        const int damage = sub->mostDamage / 3;
        DemoGame::SetCraftRecord(craft, record,
                                 {type, left, ammo(left), CraftFile::AtBase, right, ammo(right), damage,
                                  sub->mostFuel / 2, home, damage > 0 ? 2 : 0});
        DemoGame::SetLocObject(loc, free[n], CraftFile::LocSubType, static_cast<std::uint8_t>(record));
        DemoGame::SetLocDisplayNumber(loc, free[n], record + 1);
    }
    for (int entry : free) {
        if (CraftFile::Failure(craft, loc, entry))
            return false;
    }
    return Replace(gameDir, FileId::Loc, loc) && Replace(gameDir, FileId::Craft, craft);
}

struct DialogCase {
    const char* key;
    const char* caseText;
    const char* action; // the main window's menu item that opens the dialog
    const char* dialog; // the dialog's object name
    bool (*prepare)(const QString& gameDir); // writes the largest file it can show
};

const DialogCase Dialogs[] = {
    {"Roster/shown", "the roster opened on a full soldier.dat (250 aquanauts) and painted", "mnuAquanauts",
     "frmAquanauts", FullRoster},
    {"Stores/shown", "the stores dialog opened on base.dat with all eight bases in use and painted", "mnuStores",
     "frmStores", AllBases},
    {"Subs/shown", "the subs dialog opened on a loc.dat of X-COM subs only, each passing every check, and painted",
     "mnuSubs", "frmSubs", FullFleet},
};

const QString PlainDialogName = QStringLiteral("plainDialog");

// What the baseline shows: the table of a dialog as it was first painted.
struct TableShape {
    QSize size;
    QString title;
    int rows = 0;
    int columns = 0;
    QStringList headers;
    std::vector<QVariant> cells; // row by row, as the table displays them
};

TableShape ShapeOfTable(const QWidget& dialog)
{
    TableShape shape;
    shape.size = dialog.size();
    shape.title = dialog.windowTitle();
    const auto* view = dialog.findChild<QTableView*>();
    const QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr)
        return shape;
    shape.rows = model->rowCount();
    shape.columns = model->columnCount();
    for (int column = 0; column < shape.columns; ++column)
        shape.headers.append(model->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column)
            shape.cells.push_back(model->index(row, column).data(Qt::DisplayRole));
    }
    return shape;
}

// Waits for the first paint of the window named `name`. Once that paint pass
// is over it notes the thread's processor time and rejects the dialog; the
// time taken to close it is not counted.
class FirstPaintOf : public QObject {
public:
    explicit FirstPaintOf(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    ~FirstPaintOf() override { qApp->removeEventFilter(this); }
    FirstPaintOf(const FirstPaintOf&) = delete;
    FirstPaintOf& operator=(const FirstPaintOf&) = delete;

    // Seconds from `open` to the end of the first paint, or -1 when it did
    // not come or did not reach the table's cells. Kept out of line, so that
    // a profiler can count the openings alone by this function's name
    // (valgrind --tool=callgrind --toggle-collect='*FirstPaintOf::Time*');
    // callgrind then writes a profile of each opening up to the end of its
    // first paint, and leaves out the closing.
    [[gnu::noinline]] double Time(const std::function<void()>& open)
    {
        m_seen = false;
        m_paintedAt = -1;
        const double start = ThreadSeconds();
        open();
        QElapsedTimer waited;
        waited.start();
        while (m_paintedAt == -1 && waited.elapsed() < 10000)
            QCoreApplication::processEvents();
        CALLGRIND_ZERO_STATS;
        return m_paintedAt < 0 ? -1 : m_paintedAt - start;
    }

    // The table the dialog showed at its first paint, once.
    [[nodiscard]] const TableShape& Table() const { return m_table; }
    void TakeTable() { m_takeTable = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->window()->objectName() != m_name)
            return false;
        if (const auto* view = qobject_cast<QTableView*>(window->parentWidget()); view && view->viewport() == window)
            m_tablePainted = true;
        if (m_seen || !window->isWindow())
            return false;
        m_seen = true;
        m_tablePainted = false;
        QTimer::singleShot(0, this, [this, window] {
            // A pass that did not reach the table's cells is no opening.
            m_paintedAt = m_tablePainted ? ThreadSeconds() : -2;
            CALLGRIND_DUMP_STATS;
            if (m_takeTable) {
                m_table = ShapeOfTable(*window);
                m_takeTable = false;
            }
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
        });
        return false;
    }

private:
    QString m_name;
    bool m_seen = false;
    bool m_tablePainted = false;
    double m_paintedAt = -1; // -2: painted, but not the table's cells
    bool m_takeTable = false;
    TableShape m_table;
};

void AfterClosing()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
}

std::unique_ptr<QDialog> PlainDialog(const TableShape& shape, QWidget* parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(PlainDialogName);
    dialog->setWindowTitle(shape.title);
    dialog->setModal(true);
    auto* model = new QStandardItemModel(shape.rows, shape.columns, dialog.get());
    model->setHorizontalHeaderLabels(shape.headers);
    std::size_t cell = 0;
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            auto* item = new QStandardItem;
            item->setData(shape.cells[cell++], Qt::DisplayRole);
            model->setItem(row, column, item);
        }
    }
    auto* view = new QTableView(dialog.get());
    view->setModel(model);
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(view);
    dialog->resize(shape.size);
    return dialog;
}

// The dialog and its plain table in turns in one benchmark, each opened on
// the same main window up to the end of its first paint and closed untimed:
// dialog, plain, plain, dialog. Both see the same state of the machine and of
// the program, which a run of one after the other over seconds does not.
void DialogShownPaired(benchmark::State& state, const DialogCase& dialog)
{
    LoadedEditor editor(dialog.prepare);
    QAction* open = editor.Action(dialog.action);
    if (Failed(state, editor.Ready() && open != nullptr, "the game did not load"))
        return;
    FirstPaintOf real{QString::fromLatin1(dialog.dialog)};
    real.TakeTable();
    const bool painted = real.Time([open] { open->trigger(); }) > 0;
    AfterClosing();
    const TableShape shape = real.Table();
    if (Failed(state, painted && shape.rows > 0, "the dialog showed no table"))
        return;
    FirstPaintOf plainWatch{PlainDialogName};
    const auto opening = [&] {
        const double seconds = real.Time([open] { open->trigger(); });
        AfterClosing();
        return seconds;
    };
    const auto plainOpening = [&] {
        std::unique_ptr<QDialog> plain;
        const double seconds = plainWatch.Time([&] {
            plain = PlainDialog(shape, &editor.window);
            plain->show();
        });
        plain.reset();
        AfterClosing();
        return seconds;
    };
    for (auto _ : state) {
        const double seconds[] = {opening(), plainOpening(), plainOpening(), opening()};
        if (Failed(state, std::all_of(std::begin(seconds), std::end(seconds), [](double s) { return s > 0; }),
                   "a dialog was not painted"))
            return;
        RecordPair(state, seconds[0] + seconds[3], seconds[1] + seconds[2], 2);
    }
    state.counters["rows"] = shape.rows;
}

} // namespace

void RegisterDialogBenchmarks()
{
    for (const DialogCase& dialog : Dialogs) {
        RegisterMeasure(dialog.key, [&dialog](benchmark::State& state) { DialogShownPaired(state, dialog); },
                        Timing::Paired, SamplesPerRepetition);
        AddRow({CaseSide(dialog.key), BaselineSide(dialog.key), dialog.caseText,
                "a plain QDialog of the same size, a QTableView over a QStandardItemModel of the same rows, "
                "columns and texts, shown and painted, in turns with the case",
                1.15});
    }
}
