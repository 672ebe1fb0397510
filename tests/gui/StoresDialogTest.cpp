#include "GuiHelpers.h"
#include "MainWindowFixture.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QWindow>

#include <cstring>

namespace {

using Image = std::vector<std::uint8_t>;

void SetCount(Image& base, std::size_t at, std::uint8_t low, std::uint8_t high)
{
    base[at] = low;
    base[at + 1] = high;
}

// Slot 1 of the demo game with known stores: base 1's torpedoes, base 2's
// dart clips, the staff of both, and base names full of markup and control
// characters.
DemoGame::Slot KnownSlot()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    Image& base = slot[FileId::Base];
    SetCount(base, 0x1C, 9, 0);       // Ajax Torpedoes
    SetCount(base, 0x1E, 100, 0);     // D.U.P. Head Torpedoes
    SetCount(base, 0x46, 1, 0);       // Torpedo Launcher
    SetCount(base, 0x48, 0x14, 0);    // Small Torpedo: 20
    SetCount(base, 0x4A, 0, 0);       // Large Torpedo
    SetCount(base, 0x4C, 0xC4, 0x09); // Phosphor Torpedo: 2500
    SetCount(base, 0xCC, 55, 0);      // Aqua Jet Torpedoes
    SetCount(base, 0xCE, 0xFD, 0xFF); // P.W. Torpedo: -3
    base[290] = 21;
    base[291] = 32;
    DemoGame::SetBaseName(base, 2, "<i>Kelp</i>&lt;");
    SetCount(base, 296 + 0x30, 41, 0); // base 2, Dart Clip
    base[296 + 290] = 10;
    base[296 + 291] = 0;
    DemoGame::SetBaseName(base, 3, "A&amp;\x01\x1b\x7f");
    return slot;
}

// Sends a key to the widget that has the focus, as the keyboard does, and
// lets the events it posted run before the next key comes (a table commits
// an edit on Return that way).
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}

// Text typed key by key, each to the widget that has the focus by then: the
// first key into a table cell opens its editor, which takes the rest.
void TypeKeyByKey(const QString& text)
{
    for (QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.toLatin1());
        QApplication::processEvents();
    }
}

// The visible rows of the table, as item name and count texts.
std::vector<std::pair<QString, QString>> Rows(const QTableView& table)
{
    std::vector<std::pair<QString, QString>> rows;
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row)
        rows.emplace_back(model.index(row, 0).data().toString(), model.index(row, 1).data().toString());
    return rows;
}

// Clicks a row's count cell, types a number into it and presses Return.
void EnterCount(QTableView& table, const QString& item, const QString& count)
{
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data().toString() != item)
            continue;
        const QModelIndex cell = model.index(row, 1);
        table.scrollTo(cell);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(cell).center());
        ASSERT_EQ(table.currentIndex(), cell);
        TypeKeyByKey(count);
        Key(Qt::Key_Return);
        EXPECT_EQ(model.index(row, 1).data().toString(), count);
        return;
    }
    ADD_FAILURE() << "no row " << item.toStdString();
}

// Picks a base from cboBase as a player does: a click on the list opens it,
// the arrow keys walk it to the entry and Return chooses it. The open list is
// a window of its own; as it closes, the window system hands the keyboard
// back to the dialog, which the offscreen one is told to do.
void PickBase(QDialog& dialog, const QString& entry)
{
    QComboBox* box = Find<QComboBox>(dialog, "cboBase");
    ASSERT_NE(box, nullptr);
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    ClickInto(box);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(WaitUntil([view] { return view->isVisible(); }));
    for (int i = 0; i < 20 && view->currentIndex().row() != index; ++i)
        Press(view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    Press(Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(box->currentText(), entry);
    QApplication::processEvents();
    Activate(dialog);
}

void ClickHeader(QTableView& table, int column)
{
    QHeaderView* header = table.horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

class StoresDialogTest : public MainWindowFixture {
protected:
    StoresDialogTest()
    {
        Activate(window);
        LoadSlot(1, KnownSlot());
        loaded = TempGame::ReadFile(game.PathOf(1, FileId::Base));
    }

    // Opens the dialog with Ctrl+T and runs `act` on it while it is up; a
    // dialog that `act` leaves open is cancelled.
    void WithStores(const std::function<void(QDialog&)>& act)
    {
        bool opened = false;
        WhenModal([&](QWidget* modal) {
            opened = true;
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("frmStores"));
            // The window system gives a new dialog the keyboard; the offscreen one is told to.
            Activate(*dialog);
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        Key(Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(opened);
        // The keyboard goes back to the main window as the dialog closes.
        Activate(window);
    }

    static QTableView* Table(QDialog& dialog) { return Find<QTableView>(dialog, "tblStores"); }

    QAction* Save() { return Find<QAction>(window, "mnuSave"); }
    [[nodiscard]] Image OnDisk() const { return TempGame::ReadFile(game.PathOf(1, FileId::Base)); }
    [[nodiscard]] Image Backup() const { return TempGame::ReadFile(game.Dir() + QStringLiteral("/GAME_1/BASE.BAK")); }

    Image loaded;
};

TEST_F(StoresDialogTest, MenuItemAfterTheDiplomacyEditorAndOnlyWithAGame)
{
    QAction* item = Find<QAction>(window, "mnuStores");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Base &Stores..."));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    const QList<QAction*> view = Find<QMenu>(window, "mnuView")->actions();
    // One separator after the diplomacy editor, then the stores, the roster and the subs.
    ASSERT_EQ(view.size(), 5);
    EXPECT_EQ(view[0]->objectName(), QStringLiteral("mnuDiplom"));
    EXPECT_TRUE(view[1]->isSeparator());
    EXPECT_EQ(view[2], item);
    EXPECT_EQ(view[3]->objectName(), QStringLiteral("mnuAquanauts"));
    EXPECT_EQ(view[4]->objectName(), QStringLiteral("mnuSubs"));
    EXPECT_TRUE(item->isEnabled());

    // Back at the slot choice Ctrl+T does nothing.
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(item->isEnabled());
    int fired = 0;
    QObject::connect(item, &QAction::triggered, [&fired] { ++fired; });
    // A dialog that opened anyway is closed; the timer ends with the test, so
    // that it closes no later test's dialog.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(500);
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
}

TEST_F(StoresDialogTest, OpensOnTheCurrentBaseWithItsItemsAndStaff)
{
    Click(Find<QPushButton>(window, "cmdBase2"));
    WithStores([&](QDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(window.isVisible());
        EXPECT_NE(dialog.minimumSize(), dialog.maximumSize()); // resizable
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stores of 2: <i>Kelp</i>&lt;"));
        auto* bases = Find<QComboBox>(dialog, "cboBase");
        ASSERT_EQ(bases->count(), 3);
        EXPECT_EQ(bases->itemText(0), QStringLiteral("1: Atlantis"));
        EXPECT_EQ(bases->itemText(1), QStringLiteral("2: <i>Kelp</i>&lt;"));
        EXPECT_EQ(bases->itemText(2), QStringLiteral("3: A&amp;\x01\x1b\x7f"));
        EXPECT_EQ(bases->currentIndex(), 1);

        QTableView* table = Table(dialog);
        const auto rows = Rows(*table);
        ASSERT_EQ(rows.size(), 90u);
        EXPECT_EQ(rows[0].first, QStringLiteral("Ajax Launcher"));
        EXPECT_EQ(rows[16].first, QStringLiteral("Dart Clip"));
        EXPECT_EQ(rows[16].second, QStringLiteral("41"));
        EXPECT_EQ(rows[89].first, QStringLiteral("Gauss Cannon Ammo"));
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Item"));
        EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Count"));
        EXPECT_EQ(Find<QSpinBox>(dialog, "spnEngineers")->value(), 10);
        EXPECT_EQ(Find<QSpinBox>(dialog, "spnScientists")->value(), 0);

        auto* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QDialogButtonBox::Ok)->objectName(), QStringLiteral("cmdOK"));
        EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->objectName(), QStringLiteral("cmdCancel"));

        // Base 1 by the keyboard: its title, its counts, negative ones as read.
        PickBase(dialog, QStringLiteral("1: Atlantis"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stores of 1: Atlantis"));
        EXPECT_EQ(Rows(*table)[28], std::pair(QStringLiteral("Small Torpedo"), QStringLiteral("20")));
        EXPECT_EQ(Rows(*table)[88], std::pair(QStringLiteral("P.W. Torpedo"), QStringLiteral("-3")));
        EXPECT_EQ(Find<QSpinBox>(dialog, "spnEngineers")->value(), 21);
        EXPECT_EQ(Find<QSpinBox>(dialog, "spnScientists")->value(), 32);
    });
}

// Two counts on two bases, OK, Save: exactly their four bytes differ on disk.
TEST_F(StoresDialogTest, TwoCountsOnTwoBasesOkAndSaveWriteExactlyTheirBytes)
{
    WithStores([&](QDialog& dialog) {
        EnterCount(*Table(dialog), QStringLiteral("Small Torpedo"), QStringLiteral("300"));
        PickBase(dialog, QStringLiteral("2: <i>Kelp</i>&lt;"));
        EnterCount(*Table(dialog), QStringLiteral("Dart Clip"), QStringLiteral("1000"));
        // Back on base 1 its edit is still there.
        PickBase(dialog, QStringLiteral("1: Atlantis"));
        EXPECT_EQ(Rows(*Table(dialog))[28].second, QStringLiteral("300"));
        Click(Find<QPushButton>(dialog, "cmdOK"));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(Save()->isEnabled());
    EXPECT_EQ(OnDisk(), loaded); // nothing reaches the disk before Save
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Save()->isEnabled());

    const Image saved = OnDisk();
    ASSERT_EQ(saved.size(), loaded.size());
    std::vector<std::size_t> differ;
    for (std::size_t at = 0; at < saved.size(); ++at) {
        if (saved[at] != loaded[at])
            differ.push_back(at);
    }
    EXPECT_EQ(differ, (std::vector<std::size_t>{72, 73, 344, 345}));
    EXPECT_EQ(saved[72], 0x2C);
    EXPECT_EQ(saved[73], 0x01);
    EXPECT_EQ(saved[344], 0xE8);
    EXPECT_EQ(saved[345], 0x03);
    EXPECT_EQ(Backup(), loaded);
    EXPECT_TRUE(prompter.messages.empty());
}

enum class Closing { CancelButton, Escape, CloseWindow, OkWithoutChange };

class StoresClosing : public StoresDialogTest, public testing::WithParamInterface<Closing> {};

TEST_P(StoresClosing, ChangesNothing)
{
    const Closing closing = GetParam();
    WithStores([&](QDialog& dialog) {
        if (closing != Closing::OkWithoutChange) {
            EnterCount(*Table(dialog), QStringLiteral("Large Torpedo"), QStringLiteral("12"));
            auto* engineers = Find<QSpinBox>(dialog, "spnEngineers");
            QTest::mouseClick(engineers, Qt::LeftButton);
            Key(Qt::Key_Up);
            EXPECT_EQ(engineers->value(), 22);
        } else {
            // An editor opened on a negative count and closed unchanged writes nothing.
            const QModelIndex cell = Table(dialog)->model()->index(88, 1);
            Table(dialog)->scrollTo(cell);
            QTest::mouseClick(Table(dialog)->viewport(), Qt::LeftButton, {}, Table(dialog)->visualRect(cell).center());
            Key(Qt::Key_F2);
            ASSERT_NE(qobject_cast<QSpinBox*>(QApplication::focusWidget()), nullptr);
            Key(Qt::Key_Return);
            EXPECT_EQ(cell.data().toString(), QStringLiteral("-3"));
        }
        switch (closing) {
        case Closing::CancelButton: Click(Find<QPushButton>(dialog, "cmdCancel")); break;
        case Closing::Escape: Key(Qt::Key_Escape); break;
        case Closing::CloseWindow: dialog.close(); break;
        case Closing::OkWithoutChange: Click(Find<QPushButton>(dialog, "cmdOK")); break;
        }
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_FALSE(store.File(FileId::Base).changed);
    EXPECT_EQ(store.File(FileId::Base).working, loaded);
    // Opened again, it shows the counts as read.
    WithStores([&](QDialog& dialog) {
        EXPECT_EQ(Rows(*Table(dialog))[29].second, QStringLiteral("0"));
        EXPECT_EQ(Find<QSpinBox>(dialog, "spnEngineers")->value(), 21);
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, StoresClosing,
                         testing::Values(Closing::CancelButton, Closing::Escape, Closing::CloseWindow,
                                         Closing::OkWithoutChange));

TEST_F(StoresDialogTest, FilterAndSortThenEditChangesTheRightItem)
{
    WithStores([&](QDialog& dialog) {
        QTableView* table = Table(dialog);
        QTest::mouseClick(Find<QLineEdit>(dialog, "txtFilter"), Qt::LeftButton);
        TypeKeyByKey(QStringLiteral("TORP"));
        using Row = std::pair<QString, QString>;
        // Clicked once, a header sorts up; by count as numbers, not as texts.
        ClickHeader(*table, 1);
        EXPECT_EQ(Rows(*table), (std::vector<Row>{
                                    {"P.W. Torpedo", "-3"},
                                    {"Large Torpedo", "0"},
                                    {"Torpedo Launcher", "1"},
                                    {"Ajax Torpedoes", "9"},
                                    {"Small Torpedo", "20"},
                                    {"Aqua Jet Torpedoes", "55"},
                                    {"D.U.P. Head Torpedoes", "100"},
                                    {"Phosphor Torpedo", "2500"},
                                }));
        ClickHeader(*table, 0);
        ClickHeader(*table, 0);
        EXPECT_EQ(Rows(*table), (std::vector<Row>{
                                    {"Torpedo Launcher", "1"},
                                    {"Small Torpedo", "20"},
                                    {"Phosphor Torpedo", "2500"},
                                    {"P.W. Torpedo", "-3"},
                                    {"Large Torpedo", "0"},
                                    {"D.U.P. Head Torpedoes", "100"},
                                    {"Aqua Jet Torpedoes", "55"},
                                    {"Ajax Torpedoes", "9"},
                                }));
        // The fifth row down is the Large Torpedo.
        const QModelIndex cell = table->model()->index(4, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        TypeKeyByKey(QStringLiteral("7"));
        Key(Qt::Key_Return);
        EXPECT_EQ(Rows(*table)[4], Row("Large Torpedo", "7"));

        // The filter is a plain text: brackets and markup are matched as typed.
        QLineEdit* filter = Find<QLineEdit>(dialog, "txtFilter");
        filter->setFocus();
        filter->selectAll();
        TypeKeyByKey(QStringLiteral("(x50)"));
        EXPECT_EQ(Rows(*table), (std::vector<Row>{{"Gas Rounds (x50)", "0"}}));
        const int countWidth = table->columnWidth(1);
        filter->selectAll();
        TypeKeyByKey(QStringLiteral("<b>"));
        EXPECT_TRUE(Rows(*table).empty());
        // No row shown and all shown again: the columns keep their widths.
        filter->clear();
        EXPECT_EQ(Rows(*table).size(), 90U);
        EXPECT_EQ(table->columnWidth(1), countWidth);
        Click(Find<QPushButton>(dialog, "cmdOK"));
    });
    const Image& working = store.File(FileId::Base).working;
    EXPECT_EQ(working[0x4A], 7);
    EXPECT_EQ(working[0x4B], 0);
    Image expected = loaded;
    expected[0x4A] = 7;
    EXPECT_EQ(working, expected);
    EXPECT_TRUE(Save()->isEnabled());
}

TEST_F(StoresDialogTest, StaffCannotGoBelowTheOpeningNumber)
{
    WithStores([&](QDialog& dialog) {
        auto* engineers = Find<QSpinBox>(dialog, "spnEngineers");
        auto* scientists = Find<QSpinBox>(dialog, "spnScientists");
        QTest::mouseClick(engineers, Qt::LeftButton);
        Key(Qt::Key_Down);
        EXPECT_EQ(engineers->value(), 21);
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Up);
        Key(Qt::Key_Down);
        EXPECT_EQ(engineers->value(), 23);
        for (int i = 0; i < 5; ++i)
            Key(Qt::Key_Down);
        EXPECT_EQ(engineers->value(), 21);
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);

        // A number typed below the opening one is not taken.
        QTest::mouseClick(scientists, Qt::LeftButton);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeyByKey(QStringLiteral("5"));
        Key(Qt::Key_Tab);
        EXPECT_EQ(scientists->value(), 32);
        QTest::mouseClick(scientists, Qt::LeftButton);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeyByKey(QStringLiteral("300"));
        Key(Qt::Key_Tab);
        EXPECT_LE(scientists->value(), 255);

        // Another base has its own floor.
        PickBase(dialog, QStringLiteral("2: <i>Kelp</i>&lt;"));
        EXPECT_EQ(engineers->value(), 10);
        EXPECT_EQ(engineers->minimum(), 10);
        EXPECT_EQ(scientists->minimum(), 0);
        PickBase(dialog, QStringLiteral("1: Atlantis"));
        EXPECT_EQ(engineers->value(), 23);
        EXPECT_EQ(engineers->minimum(), 21);
        Click(Find<QPushButton>(dialog, "cmdOK"));
    });
    const Image& working = store.File(FileId::Base).working;
    EXPECT_EQ(working[290], 23);
    const int scientists = working[291];
    EXPECT_GE(scientists, 32);
    EXPECT_LE(scientists, 255);
    // The floor is the number the base has when the dialog opens.
    WithStores([&](QDialog& dialog) {
        EXPECT_EQ(Find<QSpinBox>(dialog, "spnEngineers")->minimum(), 23);
    });
}

// A number typed into an open count is taken when OK is clicked without Return.
TEST_F(StoresDialogTest, OkTakesACountStillOpenInItsSpinBox)
{
    WithStores([&](QDialog& dialog) {
        QTableView* table = Table(dialog);
        const QModelIndex cell = table->model()->index(39, 1); // Medi-Kit
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        TypeKeyByKey(QStringLiteral("515"));
        ASSERT_NE(qobject_cast<QSpinBox*>(QApplication::focusWidget()), nullptr);
        Click(Find<QPushButton>(dialog, "cmdOK"));
        EXPECT_FALSE(dialog.isVisible());
    });
    Image expected = loaded;
    expected[0x5E] = 0x03;
    expected[0x5F] = 0x02;
    EXPECT_EQ(store.File(FileId::Base).working, expected);
    EXPECT_TRUE(Save()->isEnabled());
}

// Counts the file holds below the editor's range: the editor shows 0, left as
// it is it writes nothing, and 0 typed is written. A count left empty keeps
// the cell as it was, and the line under the table says why.
TEST_F(StoresDialogTest, CountsBelowTheRangeSetToZeroAreWritten)
{
    DemoGame::Slot slot = KnownSlot();
    SetCount(slot[FileId::Base], 0x4A, 0xFB, 0xFF); // Large Torpedo: -5
    SetCount(slot[FileId::Base], 0x4C, 0x00, 0x80); // Phosphor Torpedo: -32768
    Key(Qt::Key_L, Qt::ControlModifier);
    LoadSlot(1, slot);
    ASSERT_TRUE(prompter.messages.empty());
    loaded = store.File(FileId::Base).working;
    WithStores([&](QDialog& dialog) {
        QTableView* table = Table(dialog);
        EXPECT_EQ(Rows(*table)[29].second, QStringLiteral("-5"));
        EXPECT_EQ(Rows(*table)[30].second, QStringLiteral("-32768"));
        for (int row : {29, 30}) {
            const QModelIndex cell = table->model()->index(row, 1);
            table->scrollTo(cell);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
            Key(Qt::Key_F2);
            auto* spin = qobject_cast<QSpinBox*>(QApplication::focusWidget());
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->text(), QStringLiteral("0"));
            Key(Qt::Key_Return);
        }
        EXPECT_EQ(Rows(*table)[29].second, QStringLiteral("-5"));
        EXPECT_EQ(Rows(*table)[30].second, QStringLiteral("-32768"));
        EnterCount(*table, QStringLiteral("Large Torpedo"), QStringLiteral("0"));
        EnterCount(*table, QStringLiteral("Phosphor Torpedo"), QStringLiteral("0"));

        auto* why = Find<QLabel>(dialog, "lblRefused");
        EXPECT_FALSE(why->isVisible());
        const QModelIndex small = table->model()->index(28, 1);
        table->scrollTo(small);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(small).center());
        Key(Qt::Key_F2);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
        EXPECT_EQ(small.data().toString(), QStringLiteral("20"));
        EXPECT_TRUE(why->isVisible());
        EXPECT_EQ(why->text(), QStringLiteral("Count takes a number from 0 to 32767: an empty entry was not taken."));
        Click(Find<QPushButton>(dialog, "cmdOK"));
    });
    EXPECT_TRUE(Save()->isEnabled());
    Image expected = loaded;
    expected[0x4A] = 0;
    expected[0x4B] = 0;
    expected[0x4C] = 0;
    expected[0x4D] = 0;
    EXPECT_EQ(store.File(FileId::Base).working, expected);
}

// The count column holds its widest number and the editor's arrows; no row is measured for it.
TEST_F(StoresDialogTest, TheCountColumnHoldsTheWidestCount)
{
    WithStores([&](QDialog& dialog) {
        QTableView* table = Table(dialog);
        QSpinBox widest;
        widest.setFrame(false);
        widest.setRange(-32768, 32767);
        EXPECT_GE(table->columnWidth(1), widest.sizeHint().width());
        EXPECT_GE(table->columnWidth(1), table->horizontalHeader()->sectionSizeHint(1));
    });
}

// A base.dat of the least length the editor reads ends base 8's record at
// its last days byte: its staff are greyed out, its counts still editable.
TEST_F(StoresDialogTest, StaffBeyondAShortFileAreGreyedOut)
{
    DemoGame::Slot slot = KnownSlot();
    slot[FileId::Base].resize(2362);
    DemoGame::SetBaseName(slot[FileId::Base], 8, "Last Hope");
    Key(Qt::Key_L, Qt::ControlModifier);
    LoadSlot(1, slot);
    ASSERT_TRUE(prompter.messages.empty());
    loaded = store.File(FileId::Base).working;
    WithStores([&](QDialog& dialog) {
        PickBase(dialog, QStringLiteral("8: Last Hope"));
        EXPECT_FALSE(Find<QSpinBox>(dialog, "spnEngineers")->isEnabled());
        EXPECT_FALSE(Find<QSpinBox>(dialog, "spnScientists")->isEnabled());
        EnterCount(*Table(dialog), QStringLiteral("Gauss Cannon Ammo"), QStringLiteral("12"));
        PickBase(dialog, QStringLiteral("1: Atlantis"));
        EXPECT_TRUE(Find<QSpinBox>(dialog, "spnEngineers")->isEnabled());
        Click(Find<QPushButton>(dialog, "cmdOK"));
    });
    Image expected = loaded;
    expected[2072 + 0xD0] = 12;
    expected[2072 + 0xD1] = 0;
    EXPECT_EQ(store.File(FileId::Base).working, expected);
}

// Each of the two table dialogs is modal over the main window: while one is
// up, the other's shortcut opens nothing and reads nothing.
TEST_F(StoresDialogTest, WhileOneTableDialogIsUpTheOthersShortcutDoesNothing)
{
    WithStores([&](QDialog& dialog) {
        Key(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("frmAquanauts")), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(session.Roster(), nullptr);
        EXPECT_TRUE(store.File(FileId::Soldier).working.empty()) << "soldier.dat was read";
    });

    Key(Qt::Key_R, Qt::ControlModifier);
    auto* roster = window.findChild<QDialog*>(QStringLiteral("frmAquanauts"));
    ASSERT_NE(roster, nullptr);
    Activate(*roster);
    // A stores dialog that opened anyway would hold the key's handler until closed.
    QString opened;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&opened, roster] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != roster) {
            opened = modal->objectName();
            modal->close();
        }
    });
    closer.start(300);
    Key(Qt::Key_T, Qt::ControlModifier);
    QTest::qWait(400);
    EXPECT_EQ(opened, QString());
    EXPECT_EQ(QApplication::activeModalWidget(), roster);
    Click(Find<QPushButton>(*roster, "cmdCancel"));
    EXPECT_EQ(store.File(FileId::Base).working, loaded);
    EXPECT_FALSE(Save()->isEnabled());
}

// A base's name is data in the title too; the labels show plain text and
// their Alt keys still take the keyboard to their controls.
TEST_F(StoresDialogTest, TitleShowsTheNameAsWrittenAndTheLabelsArePlain)
{
    DemoGame::Slot slot = KnownSlot();
    DemoGame::SetBaseName(slot[FileId::Base], 2, "Reef [*] <b>&");
    Key(Qt::Key_L, Qt::ControlModifier);
    LoadSlot(1, slot);
    ASSERT_TRUE(prompter.messages.empty());
    Click(Find<QPushButton>(window, "cmdBase2"));
    WithStores([&](QDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowHandle()->title(), QStringLiteral("Stores of 2: Reef [*] <b>&"));
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_EQ(labels.size(), 5); // the four labels of the controls, and the line that says why an entry is refused
        for (QLabel* label : labels)
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_E, "spnEngineers"}, {Qt::Key_C, "spnScientists"}, {Qt::Key_B, "cboBase"}, {Qt::Key_F, "txtFilter"}};
        for (const auto& [key, control] : keys) {
            Key(key, Qt::AltModifier);
            ASSERT_NE(QApplication::focusWidget(), nullptr) << control;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(control));
        }
    });
}

} // namespace
