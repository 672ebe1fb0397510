// The aquanaut roster dialog as a player uses it: opened with Ctrl+R, cells
// edited with the mouse and the keyboard, OK or Cancel, then Save.
#include "MainWindowFixture.h"
#include "support/ByteDifferences.h"

#include "ui/QtPrompter.h"

#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QMessageBox>
#include <QTableView>

#include <map>

namespace {

using Image = std::vector<std::uint8_t>;

// Columns of the table.
constexpr int NameColumn = 0;
constexpr int RankColumn = 1;
constexpr int MissionsColumn = 4;
constexpr int KillsColumn = 5;
constexpr int WoundDaysColumn = 6;
constexpr int TimeUnitsColumn = 7;
constexpr int BraveryColumn = 10;
constexpr int StrengthColumn = 14;

// Slot 1 of the demo game with records 0 and 2 known: record 0 a Seaman with
// time units 55 + 4 and a name full of markup, record 2 an Able Seaman with
// strength 25 + 5, record 3 with a 27-byte name the game cannot type, a rank
// code the game does not use and time units of 200 + 100.
DemoGame::Slot KnownRoster()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    Image& s = slot[FileId::Soldier];
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {10, 0}, {26, 55}, {1, 4}, {28, 60}, {23, 2}, {27, 30}, {4, 2}, {64, 7}, {62, 1}, {69, 40}, {24, 0},
        {33, 50}, {25, 3}, {29, 60}, {63, 0}, {34, 30}, {5, 1}, {68, 25}, {66, 2}, {67, 40}, {65, 0},
        {140 + 10, 1}, {140 + 34, 25}, {140 + 5, 5},
        {210 + 10, 7}, {210 + 11, 0}, {210 + 26, 200}, {210 + 1, 100},
    };
    for (const auto& [at, value] : bytes)
        s[at] = value;
    const char markup[] = "<b>Marta</b> &amp; co";
    std::fill(s.begin() + 35, s.begin() + 62, 0);
    std::copy(markup, markup + 21, s.begin() + 35);
    const char full[] = "Quinn <i>\x01\x7f</i>&lt;27 bytes";
    static_assert(sizeof(full) == 28);
    std::copy(full, full + 27, s.begin() + 210 + 35);
    return slot;
}

class AquanautsDialogTest : public MainWindowFixture {
protected:
    AquanautsDialogTest() { LoadSlot(1, slot); }

    // Ctrl+R on the main window, and the roster it opened.
    QDialog* Open()
    {
        Activate(window);
        Press(Qt::Key_R, Qt::ControlModifier);
        QDialog* roster = Roster();
        EXPECT_NE(roster, nullptr);
        if (roster == nullptr)
            return nullptr;
        EXPECT_TRUE(roster->isVisible());
        Activate(*roster);
        return roster;
    }
    // Whether the roster is gone: closed and deleted.
    [[nodiscard]] bool Closed() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Roster() == nullptr;
    }
    QDialog* Roster() const { return window.findChild<QDialog*>(QStringLiteral("frmAquanauts")); }
    QTableView* Table() { return Find<QTableView>(window, "tblAquanauts"); }
    // A button of the roster (the main window's change panel has a cmdCancel too).
    QPushButton* Button(const char* name)
    {
        QDialog* roster = Roster();
        EXPECT_NE(roster, nullptr);
        return roster ? Find<QPushButton>(*roster, name) : nullptr;
    }

    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTableView* table = Table();
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->visualRect(index).center());
    }
    // Clicks a cell, F2 to edit it, then keys to the editor and Return.
    void EditCell(int row, int column, const std::function<void(QWidget* editor)>& keys)
    {
        ClickCell(row, column);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, Table());
        keys(editor);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The view takes the edit over and closes the editor from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Table());
    }
    void TypeInto(int row, int column, const QString& text)
    {
        EditCell(row, column, [&text](QWidget* editor) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Backspace);
            TypeText(editor, text);
        });
    }
    void StepDown(int row, int column, int steps)
    {
        EditCell(row, column, [steps](QWidget* editor) {
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(editor, Qt::Key_Down);
        });
    }
    [[nodiscard]] QString Cell(int row, int column) { return Table()->model()->index(row, column).data().toString(); }
    [[nodiscard]] QModelIndex Index(int row, int column) { return Table()->model()->index(row, column); }
    // A key to the widget that has the focus, as the keyboard sends it, and the events it posted.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    // Loads the slot again with other bytes: back to the slot choice, then Load Game.
    void Reload(const DemoGame::Slot& files)
    {
        Activate(window);
        Press(Qt::Key_L, Qt::ControlModifier);
        LoadSlot(1, files);
        ASSERT_TRUE(prompter.messages.empty());
    }
    QLabel* Refusal() { return Find<QLabel>(*Roster(), "lblRefused"); }

    [[nodiscard]] QString Folder() const { return game.Dir() + QStringLiteral("/GAME_1"); }
    [[nodiscard]] const SavedGameFile& Soldiers() const { return store.File(FileId::Soldier); }
    QAction* Save() { return Find<QAction>(window, "mnuSave"); }

    const DemoGame::Slot slot = KnownRoster();
};

TEST_F(AquanautsDialogTest, EditsOfTwoAquanautsSavedChangeOnlyTheirBytes)
{
    // A backup the player left in another letter case is replaced, not joined.
    TempGame::WriteFile(Folder() + QStringLiteral("/Soldier.Bak"), {1, 2, 3});
    QDialog* roster = Open();
    ASSERT_NE(roster, nullptr);
    EXPECT_TRUE(roster->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), roster);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(roster->minimumSize(), roster->maximumSize()) << "the roster can be resized";
    ASSERT_EQ(Table()->model()->rowCount(), 20);

    // Record 0 is row 0, record 2 row 2.
    TypeInto(0, NameColumn, QStringLiteral("Marta Oliveira"));
    StepDown(0, RankColumn, 2);          // Seaman to Ensign
    TypeInto(0, TimeUnitsColumn, QStringLiteral("70"));
    TypeInto(2, NameColumn, QStringLiteral("Ade <O>"));
    StepDown(2, RankColumn, 1);          // Able Seaman to Ensign
    TypeInto(2, StrengthColumn, QStringLiteral("50"));
    EXPECT_EQ(Cell(0, NameColumn), QStringLiteral("Marta Oliveira"));
    EXPECT_EQ(Cell(0, RankColumn), QStringLiteral("Ensign"));
    EXPECT_EQ(Cell(0, TimeUnitsColumn), QStringLiteral("70"));
    EXPECT_EQ(Cell(2, NameColumn), QStringLiteral("Ade <O>"));
    EXPECT_EQ(Cell(2, StrengthColumn), QStringLiteral("50"));
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_EQ(Soldiers().working, slot[FileId::Soldier]);

    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Save()->isEnabled());
    Activate(window);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(Save()->isEnabled());

    // Written back under the name it was read from, with time units' initial
    // byte 70 - 4 and strength's 50 - 5; the soldier value at 20 is left as it was.
    const Image onDisk = TempGame::ReadFile(Folder() + QStringLiteral("/SOLDIER.DAT"));
    const std::map<std::size_t, std::uint8_t> expected = {
        // "<b>Marta</b> &amp; co" to "Marta Oliveira": the 'a' at 39 stays.
        {35, 'M'}, {36, 'a'}, {37, 'r'}, {38, 't'}, {40, ' '}, {41, 'O'}, {42, 'l'}, {43, 'i'},
        {44, 'v'}, {45, 'e'}, {46, 'i'}, {47, 'r'}, {48, 'a'}, {49, 0}, {50, 0}, {51, 0}, {52, 0}, {53, 0},
        {54, 0}, {55, 0}, {10, 2}, {26, 66},
        // "Ade Okafor" to "Ade <O>".
        {179, '<'}, {180, 'O'}, {181, '>'}, {182, 0}, {183, 0}, {184, 0}, {150, 2}, {174, 45},
    };
    EXPECT_EQ(Differences(slot[FileId::Soldier], onDisk), expected);
    const QStringList backups = QDir(Folder()).entryList({QStringLiteral("soldier.bak")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1) << backups.join(u' ').toStdString();
    EXPECT_EQ(TempGame::ReadFile(Folder() + u'/' + backups[0]), slot[FileId::Soldier]);
    // Nothing else was written.
    for (FileId id : {FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom, FileId::Loc, FileId::Astore,
                      FileId::Up, FileId::Product, FileId::Facil})
        EXPECT_EQ(TempGame::ReadFile(game.PathOf(1, id)), slot[id]) << FileSet::Name(id).toStdString();
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 12);
}

TEST_F(AquanautsDialogTest, CancelEscapeAndClosingChangeNothing)
{
    const std::function<void(QDialog*)> dismissals[] = {
        [this](QDialog*) { Click(Button("cmdCancel")); },
        [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](QDialog* roster) { roster->close(); },
        // Return on Cancel, reached by Tab, is Cancel, not the default OK.
        [](QDialog*) {
            TabTo(QStringLiteral("cmdCancel"));
            Press(Qt::Key_Return);
        },
    };
    for (const auto& dismiss : dismissals) {
        QDialog* roster = Open();
        ASSERT_NE(roster, nullptr);
        TypeInto(1, NameColumn, QStringLiteral("Someone Else"));
        TypeInto(1, KillsColumn, QStringLiteral("999"));
        Click(Button("cmdHeal"));
        EXPECT_EQ(Cell(1, NameColumn), QStringLiteral("Someone Else"));
        dismiss(roster);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(session.Roster(), nullptr);
        EXPECT_EQ(Soldiers().working, slot[FileId::Soldier]);
        EXPECT_FALSE(Soldiers().changed);
        EXPECT_FALSE(Save()->isEnabled());
    }
    // OK with nothing changed changes nothing either.
    ASSERT_NE(Open(), nullptr);
    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(Soldiers().changed);
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());
}

// Names as the file holds them are shown and edited as plain characters, and
// an editor left unchanged writes nothing, even on a value outside its range.
TEST_F(AquanautsDialogTest, NamesAreTextAndValuesNotTakenKeepTheOldOnes)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Cell(0, NameColumn), QStringLiteral("<b>Marta</b> &amp; co"));
    EXPECT_EQ(Cell(3, NameColumn), QString::fromUtf8("Quinn <i>\x01\x7f</i>&lt;27 bytes"));
    // Opening an editor on a value the editor would not write, and leaving it, writes nothing.
    EditCell(3, NameColumn, [](QWidget* editor) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QString::fromUtf8("Quinn <i>\x01\x7f</i>&lt;27 bytes"));
    });
    EXPECT_EQ(Cell(3, RankColumn), QStringLiteral("(7)"));
    EditCell(3, RankColumn, [](QWidget*) {});
    EXPECT_EQ(Cell(3, TimeUnitsColumn), QStringLiteral("300"));
    EditCell(3, TimeUnitsColumn, [](QWidget*) {});
    EXPECT_EQ(Cell(3, TimeUnitsColumn), QStringLiteral("300"));
    TypeInto(0, NameColumn, QStringLiteral("Twenty-two characters"));  // 21: taken
    EXPECT_EQ(Cell(0, NameColumn), QStringLiteral("Twenty-two characters"));
    Click(Button("cmdOK"));
    std::map<std::size_t, std::uint8_t> expected;
    const char typed[] = "Twenty-two characters";
    for (std::size_t i = 0; i < 21; ++i)
        expected[35 + i] = static_cast<std::uint8_t>(typed[i]);
    EXPECT_EQ(Differences(slot[FileId::Soldier], Soldiers().working), expected);
}

// Values the file holds outside their editor's range: the editor shows the
// nearest limit, left as it is it writes nothing, and the limit typed is
// written like any other edit.
TEST_F(AquanautsDialogTest, ValuesOutsideTheRangeSetToTheirLimitAreWritten)
{
    DemoGame::Slot outside = KnownRoster();
    Image& s = outside[FileId::Soldier];
    s[26] = 255; // record 0: time units 255 + 255
    s[1] = 255;
    s[70 + 64] = 0; // record 1: bravery 110 - 0 + 10
    s[70 + 62] = 1;
    s[140 + 16] = 0xFF; // record 2: wound days -1
    s[140 + 17] = 0xFF;
    Reload(outside);
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int row;
        int column;
        const char* read;
        const char* limit;
    };
    const Case cases[] = {
        {0, TimeUnitsColumn, "510", "255"}, {1, BraveryColumn, "120", "100"}, {2, WoundDaysColumn, "-1", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Cell(c.row, c.column), QString::fromLatin1(c.read));
        EditCell(c.row, c.column, [&c](QWidget* editor) {
            ASSERT_NE(qobject_cast<QSpinBox*>(editor), nullptr);
            EXPECT_EQ(qobject_cast<QSpinBox*>(editor)->text(), QString::fromLatin1(c.limit));
        });
        EXPECT_EQ(Cell(c.row, c.column), QString::fromLatin1(c.read));
        TypeInto(c.row, c.column, QString::fromLatin1(c.limit));
        EXPECT_EQ(Cell(c.row, c.column), QString::fromLatin1(c.limit));
    }
    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Save()->isEnabled());
    // Time units' initial byte 255 - 255; bravery's 11 - 10 + 1; wound days 0.
    const std::map<std::size_t, std::uint8_t> expected = {{26, 0}, {70 + 64, 2}, {140 + 16, 0}, {140 + 17, 0}};
    EXPECT_EQ(Differences(outside[FileId::Soldier], Soldiers().working), expected);
}

// The roster by keyboard alone: the arrows move between cells, a digit opens
// the cell's editor with that digit alone, Return ends the edit and then is
// OK, and Tab and Shift+Tab leave the table and come back.
TEST_F(AquanautsDialogTest, KeyboardMovesEditsLeavesAndConfirms)
{
    QDialog* roster = Open();
    ASSERT_NE(roster, nullptr);
    ClickCell(0, NameColumn);
    for (int i = 0; i < MissionsColumn; ++i)
        Key(Qt::Key_Right);
    EXPECT_EQ(Table()->currentIndex(), Index(0, MissionsColumn));
    Key(Qt::Key_Down);
    EXPECT_EQ(Table()->currentIndex(), Index(1, MissionsColumn));
    Key(Qt::Key_Up);
    Key(Qt::Key_9);
    auto* spin = qobject_cast<QSpinBox*>(QApplication::focusWidget());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(), QStringLiteral("9"));
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Table());
    EXPECT_EQ(Cell(0, MissionsColumn), QStringLiteral("9"));
    EXPECT_TRUE(roster->isVisible());

    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdHeal"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Table());
    EXPECT_EQ(Table()->currentIndex(), Index(0, MissionsColumn));
    Key(Qt::Key_Return);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_EQ(Differences(slot[FileId::Soldier], Soldiers().working), (std::map<std::size_t, std::uint8_t>{{18, 9}}));
}

// Opened from the keyboard and moved in with the arrows alone, the current
// cell is framed: its edge differs from that of a cell selected with it.
TEST_F(AquanautsDialogTest, TheCurrentCellShowsAFocusFrame)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), Table());
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Table()->currentIndex(), Index(1, 2));
    ASSERT_TRUE(Table()->selectionModel()->isSelected(Index(1, 1)));
    const auto topEdge = [this](int column) {
        const QRect cell = Table()->visualRect(Index(1, column));
        return Table()->viewport()->grab(QRect(cell.left(), cell.top(), 6, 3)).toImage();
    };
    EXPECT_NE(topEdge(2), topEdge(1));
}

// An editor paints over its whole cell: 9 typed over two different numbers looks the same.
TEST_F(AquanautsDialogTest, EditorsPaintOverTheirCell)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Cell(0, KillsColumn), Cell(1, KillsColumn));
    std::vector<QImage> shots;
    for (int row : {0, 1}) {
        ClickCell(row, KillsColumn);
        Key(Qt::Key_9);
        ASSERT_NE(qobject_cast<QSpinBox*>(QApplication::focusWidget()), nullptr);
        shots.push_back(Table()->viewport()->grab(Table()->visualRect(Index(row, KillsColumn))).toImage());
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(shots[0], shots[1]);
}

// The name editor takes what the game can type as it is typed; the stat
// editors have their column's range and step. An entry the cell cannot take
// keeps the cell as it was, and the line under the table says why until the
// next edit.
TEST_F(AquanautsDialogTest, RefusedEntriesAreSaidUnderTheTable)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Refusal()->isVisible());
    EditCell(1, NameColumn, [](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        TypeText(editor, QStringLiteral("Twenty-two characters!"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("Twenty-two characters"));
    });
    EditCell(2, NameColumn, [](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        TypeText(editor, QString::fromUtf8("J\u00FCrgen <&>\u00E9"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("Jrgen <&>"));
    });
    EXPECT_EQ(Cell(1, NameColumn), QStringLiteral("Twenty-two characters"));
    EXPECT_EQ(Cell(2, NameColumn), QStringLiteral("Jrgen <&>"));
    EXPECT_FALSE(Refusal()->isVisible());

    TypeInto(5, NameColumn, QString());
    EXPECT_EQ(Cell(5, NameColumn), QStringLiteral("Ravi Menon"));
    EXPECT_TRUE(Refusal()->isVisible());
    EXPECT_EQ(Refusal()->text(),
              QStringLiteral("Name takes 1 to 21 printable ASCII characters: an empty entry was not taken."));

    // Opening the next editor clears it; Bravery goes from 10 to 100 in tens.
    EditCell(0, BraveryColumn, [this](QWidget* editor) {
        EXPECT_FALSE(Refusal()->isVisible());
        auto* spin = qobject_cast<QSpinBox*>(editor);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->minimum(), 10);
        EXPECT_EQ(spin->maximum(), 100);
        EXPECT_EQ(spin->singleStep(), 10);
    });
    // A number above the range cannot be typed.
    EditCell(0, TimeUnitsColumn, [](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        TypeText(editor, QStringLiteral("300"));
        EXPECT_EQ(qobject_cast<QSpinBox*>(editor)->text(), QStringLiteral("30"));
    });
    EXPECT_EQ(Cell(0, TimeUnitsColumn), QStringLiteral("30"));
    // Off the step, or below the range: refused and said.
    for (const char* typed : {"55", "5"}) {
        TypeInto(0, BraveryColumn, QString::fromLatin1(typed));
        EXPECT_EQ(Cell(0, BraveryColumn), QStringLiteral("50"));
        EXPECT_EQ(Refusal()->text(), QStringLiteral("Bravery takes a number from 10 to 100 in steps of 10: %1 was not taken.")
                                         .arg(QString::fromLatin1(typed)));
        EXPECT_TRUE(Refusal()->isVisible());
    }
    Click(Button("cmdOK"));
    std::map<std::size_t, std::uint8_t> expected = {{26, 26}}; // time units 30 - 4
    const char longest[] = "Twenty-two characters";
    for (std::size_t i = 0; i < 21; ++i)
        expected[70 + 35 + i] = static_cast<std::uint8_t>(longest[i]);
    const char plain[] = "Jrgen <&>";
    for (std::size_t i = 0; i < 10; ++i) // "Ade Okafor" and its zero ends
        expected[140 + 35 + i] = static_cast<std::uint8_t>(plain[i]);
    EXPECT_EQ(Differences(slot[FileId::Soldier], Soldiers().working), expected);
}

// Each column is as wide as the widest text it shows, without a row measured.
TEST_F(AquanautsDialogTest, ColumnsHoldTheirWidestTexts)
{
    ASSERT_NE(Open(), nullptr);
    // A cell's text lies between two margins of the focus frame's and one more pixel, and the grid line.
    const QFontMetricsF metrics(Table()->font());
    const int margins = 2 * (Table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Table()) + 1) + 1;
    for (int column = 0; column < Table()->model()->columnCount(); ++column) {
        for (int row = 0; row < Table()->model()->rowCount(); ++row)
            EXPECT_LE(metrics.horizontalAdvance(Cell(row, column)) + margins, Table()->columnWidth(column))
                << row << " " << column;
    }
}

TEST_F(AquanautsDialogTest, HealAllAndCapsOnASortedSelection)
{
    ASSERT_NE(Open(), nullptr);
    QTableView* table = Table();
    // Sorted by name: "<b>Marta..." (record 0) comes first, "Kenji Mori" (record 1) after "Jonas Weber".
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->horizontalHeader()->sectionViewportPosition(NameColumn) + 5, 5));
    ASSERT_EQ(Cell(0, NameColumn), QStringLiteral("<b>Marta</b> &amp; co"));
    int kenji = -1;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (Cell(row, NameColumn) == QStringLiteral("Kenji Mori"))
            kenji = row;
    }
    ASSERT_GT(kenji, 0);
    ClickCell(0, TimeUnitsColumn);
    ClickCell(kenji, TimeUnitsColumn, Qt::ControlModifier);
    Click(Button("cmdCaps"));
    Click(Button("cmdHeal"));
    for (int row = 0; row < table->model()->rowCount(); ++row)
        EXPECT_EQ(Cell(row, WoundDaysColumn), QStringLiteral("0")) << row;
    Click(Button("cmdOK"));

    const auto changed = Differences(slot[FileId::Soldier], Soldiers().working);
    // Record 0 at the caps: initial bytes rise under unchanged improvements,
    // stamina's 60 + 2 to 98, bravery byte 11 - 10 + 1 = 2.
    const std::map<std::size_t, std::uint8_t> record0 = {
        {26, 76}, {28, 98}, {27, 58}, {64, 2}, {69, 100}, {33, 117}, {29, 120}, {34, 69}, {68, 118}, {67, 100},
        {65, 100},
    };
    std::map<std::size_t, std::uint8_t> first;
    for (const auto& [at, value] : changed) {
        if (at < 70)
            first[at] = value;
        // Only records 0 and 1 were trained; the demo's wounded record 6 was healed.
        EXPECT_TRUE(at < 140 || at == 70 * 6 + 16) << at;
    }
    EXPECT_EQ(first, record0);
    EXPECT_EQ(changed.at(70 * 6 + 16), 0);
    const Image& trained = Soldiers().working;
    EXPECT_EQ(trained[70 + 26] + trained[70 + 1], 80); // record 1's time units
    EXPECT_EQ(trained[70 + 67], 100);
    EXPECT_TRUE(Save()->isEnabled());
}

TEST_F(AquanautsDialogTest, ASecondOpeningShowsConfirmedEditsAndSortsByValue)
{
    ASSERT_NE(Open(), nullptr);
    TypeInto(4, NameColumn, QStringLiteral("Renamed Once"));
    Click(Button("cmdOK"));
    ASSERT_TRUE(Closed());
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Cell(4, NameColumn), QStringLiteral("Renamed Once"));

    // Kills sort as numbers, ranks by their order in the game.
    QHeaderView* header = Table()->horizontalHeader();
    for (int column : {KillsColumn, RankColumn}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
        QAbstractItemModel* model = Table()->model();
        for (int row = 1; row < model->rowCount(); ++row)
            EXPECT_LE(model->index(row - 1, column).data(Qt::EditRole).toInt(),
                      model->index(row, column).data(Qt::EditRole).toInt())
                << column << " " << row;
    }
    Click(Button("cmdCancel"));
    EXPECT_EQ(Soldiers().working[70 * 5 + 35], 'R');
    EXPECT_TRUE(Soldiers().changed);
}

TEST_F(AquanautsDialogTest, AnEditToTheSortedColumnTakesItsRowToItsPlaceWithTheCurrentCell)
{
    ASSERT_NE(Open(), nullptr);
    QHeaderView* header = Table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(KillsColumn) + 5, 5));
    const QString name = Cell(0, NameColumn);
    const int rows = Table()->model()->rowCount();
    ASSERT_GT(rows, 2);
    // The fewest kills become the most, 32,767: the row goes to the end.
    TypeInto(0, KillsColumn, QStringLiteral("32767"));
    EXPECT_EQ(Cell(rows - 1, NameColumn), name);
    EXPECT_EQ(Cell(rows - 1, KillsColumn), QStringLiteral("32767"));
    EXPECT_EQ(Table()->currentIndex(), Index(rows - 1, KillsColumn));
    for (int row = 1; row < rows; ++row)
        EXPECT_LE(Index(row - 1, KillsColumn).data(Qt::EditRole).toInt(),
                  Index(row, KillsColumn).data(Qt::EditRole).toInt())
            << row;
    // The keyboard goes on from where the row now is.
    Key(Qt::Key_Up);
    EXPECT_EQ(Table()->currentIndex(), Index(rows - 2, KillsColumn));
    Click(Button("cmdCancel"));
}

// A game saved during a mission: the real message box, and no roster.
TEST(AquanautsMissionTest, IsRefusedInTheRealMessageBox)
{
    TempGame game;
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    slot[FileId::SaveInfo][0x26] = 1;
    game.WriteSlot(1, slot);
    QtPrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    Click(Find<QPushButton>(window, "cmdLoad"));
    ASSERT_TRUE(session.GameLoaded());
    Activate(window);
    QString seen;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = box->windowTitle() + u'|' + box->text();
        EXPECT_EQ(box->buttons().size(), 1);
        QTest::keyClick(box, Qt::Key_Return);
    });
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(seen, QStringLiteral("Kelpmark Edit|This game was saved during a mission: its aquanauts can be edited "
                                   "only in a game saved on the world map."));
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("frmAquanauts")), nullptr);
    EXPECT_TRUE(session.Store().File(FileId::Soldier).working.empty());
    EXPECT_FALSE(Find<QAction>(window, "mnuSave")->isEnabled());
}

} // namespace
