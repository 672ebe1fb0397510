// The subs dialog as a player uses it: opened with Ctrl+B, cells edited with
// the mouse and the keyboard, subs serviced, OK or Cancel, then Save.
#include "MainWindowFixture.h"
#include "support/ByteDifferences.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>

#include <map>

namespace {

using Image = std::vector<std::uint8_t>;

// Columns of the table.
constexpr int BaseColumn = 1;
constexpr int StatusColumn = 3;
constexpr int DamageColumn = 4;
constexpr int FuelColumn = 5;
constexpr int LeftAmmoColumn = 7;

// Rows of the demo's subs, in loc.dat order: Triton-1 (record 0), Hammerhead-1
// (record 3, from byte 330), Triton-2 (record 1), Barracuda-1 (record 2, from
// byte 220).
constexpr int TritonRow = 0;
constexpr int HammerheadRow = 1;
constexpr int BarracudaRow = 3;

// Slot 1 of the demo game with its first base named in markup and control
// characters, all 15 bytes of the name's field.
DemoGame::Slot KnownSubs()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    DemoGame::SetBaseName(slot[FileId::Base], 1, "<b>A&amp;</b>\x01\x7f");
    return slot;
}

class SubsDialogTest : public MainWindowFixture {
protected:
    SubsDialogTest() { LoadSlot(1, slot); }

    // Ctrl+B on the main window, and the dialog it opened.
    QDialog* Open()
    {
        Activate(window);
        Press(Qt::Key_B, Qt::ControlModifier);
        QDialog* subs = Dialog();
        EXPECT_NE(subs, nullptr);
        if (subs == nullptr)
            return nullptr;
        EXPECT_TRUE(subs->isVisible());
        Activate(*subs);
        return subs;
    }
    [[nodiscard]] bool Closed() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Dialog() == nullptr;
    }
    QDialog* Dialog() const { return window.findChild<QDialog*>(QStringLiteral("frmSubs")); }
    QTableView* Table() { return Find<QTableView>(window, "tblSubs"); }
    QPushButton* Button(const char* name)
    {
        QDialog* subs = Dialog();
        EXPECT_NE(subs, nullptr);
        return subs ? Find<QPushButton>(*subs, name) : nullptr;
    }

    void ClickCell(int row, int column)
    {
        QTableView* table = Table();
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }
    // Clicks a cell, F2 to edit it, types the value over the old one, then Return.
    void TypeInto(int row, int column, const QString& text)
    {
        ClickCell(row, column);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QSpinBox*>(editor), nullptr);
        EXPECT_TRUE(editor->autoFillBackground()) << "the cell shows through the editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        TypeText(editor, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Table());
    }
    [[nodiscard]] QString Cell(int row, int column) { return Table()->model()->index(row, column).data().toString(); }

    [[nodiscard]] QString Folder() const { return game.Dir() + QStringLiteral("/GAME_1"); }
    [[nodiscard]] const SavedGameFile& Craft() const { return store.File(FileId::Craft); }
    QAction* Save() { return Find<QAction>(window, "mnuSave"); }

    DemoGame::Slot slot = KnownSubs();
};

TEST_F(SubsDialogTest, FuelOfOneSubAndServiceOfAnotherSavedChangeOnlyTheirBytes)
{
    QDialog* subs = Open();
    ASSERT_NE(subs, nullptr);
    EXPECT_TRUE(subs->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), subs);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(subs->minimumSize(), subs->maximumSize()) << "the dialog can be resized";
    EXPECT_EQ(subs->windowTitle(), QStringLiteral("Subs"));
    ASSERT_EQ(Table()->model()->rowCount(), 4);
    EXPECT_EQ(Cell(BarracudaRow, BaseColumn), QString::fromUtf8("<b>A&amp;</b>\x01\x7f"));
    EXPECT_FALSE(Find<QLabel>(*subs, "lblNotRecognised")->isVisible());

    TypeInto(HammerheadRow, FuelColumn, QStringLiteral("55"));
    EXPECT_EQ(Cell(HammerheadRow, FuelColumn), QStringLiteral("55 / 60"));
    ClickCell(BarracudaRow, 0);
    Click(Button("cmdService"));
    EXPECT_EQ(Cell(BarracudaRow, FuelColumn), QStringLiteral("800 / 800"));
    EXPECT_EQ(Cell(BarracudaRow, DamageColumn), QStringLiteral("0 / 120"));
    EXPECT_EQ(Cell(BarracudaRow, StatusColumn), QStringLiteral("Ready"));
    EXPECT_EQ(Cell(HammerheadRow, LeftAmmoColumn), QStringLiteral("4 / 6")) << "only the selected sub is serviced";
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_EQ(Craft().working, slot[FileId::Craft]);

    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(session.Subs(), nullptr);
    ASSERT_TRUE(Save()->isEnabled());
    Activate(window);
    // The main window may hold no focus widget now: the key goes to the window, as X delivers it.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window, Qt::Key_S,
                    Qt::ControlModifier);
    EXPECT_TRUE(prompter.messages.empty()) << prompter.Said().toStdString();
    EXPECT_FALSE(Save()->isEnabled());

    // The Hammerhead's fuel at 410; the Barracuda's left ammo at 222, right
    // ammo 282, damage 286, fuel 300 and 301, status 318.
    const std::map<std::size_t, std::uint8_t> expected = {
        {410, 55}, {222, 6}, {282, 200}, {286, 0}, {300, 0x20}, {301, 0x03}, {318, 0},
    };
    EXPECT_EQ(Differences(slot[FileId::Craft], TempGame::ReadFile(game.PathOf(1, FileId::Craft))), expected);
    EXPECT_EQ(TempGame::ReadFile(Folder() + QStringLiteral("/CRAFT.BAK")), slot[FileId::Craft]);
    for (std::size_t i = 0; i < FileCount; ++i) {
        const auto id = static_cast<FileId>(i);
        if (id != FileId::Craft) {
            EXPECT_EQ(TempGame::ReadFile(game.PathOf(1, id)), slot[id]) << FileSet::Name(id).toStdString();
        }
    }
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 12);
}

TEST_F(SubsDialogTest, CancelEscapeAndClosingChangeNothing)
{
    const std::function<void(QDialog*)> dismissals[] = {
        [this](QDialog*) { Click(Button("cmdCancel")); },
        [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](QDialog* subs) { subs->close(); },
        // Return on Cancel, reached by Tab, is Cancel, not the default OK.
        [](QDialog*) {
            TabTo(QStringLiteral("cmdCancel"));
            Press(Qt::Key_Return);
        },
    };
    for (const auto& dismiss : dismissals) {
        QDialog* subs = Open();
        ASSERT_NE(subs, nullptr);
        TypeInto(BarracudaRow, DamageColumn, QStringLiteral("0"));
        Click(Button("cmdServiceAll"));
        EXPECT_EQ(Cell(HammerheadRow, FuelColumn), QStringLiteral("60 / 60"));
        dismiss(subs);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(session.Subs(), nullptr);
        EXPECT_EQ(Craft().working, slot[FileId::Craft]);
        EXPECT_FALSE(Craft().changed);
        EXPECT_FALSE(Save()->isEnabled());
    }
    ASSERT_NE(Open(), nullptr);
    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(Craft().changed);
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SubsDialogTest, ARecordNotRecognisedCannotBeEdited)
{
    // Triton-1's fuel (record 0, bytes 80 and 81) at 2000.
    slot[FileId::Craft][80] = 0xD0;
    slot[FileId::Craft][81] = 0x07;
    LoadSlot(1, slot);
    QDialog* subs = Open();
    ASSERT_NE(subs, nullptr);
    const QString line =
        QStringLiteral("Triton-1 is not recognised: fuel 2000 is above the Triton's 1400; it is left as it is.");
    auto* label = Find<QLabel>(*subs, "lblNotRecognised");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), line);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    QTableView* table = Table();
    EXPECT_EQ(table->model()->index(TritonRow, FuelColumn).data(Qt::ToolTipRole).toString(), line);
    EXPECT_EQ(Cell(TritonRow, FuelColumn), QStringLiteral("2000 / 1400"));

    // Neither a click nor a double click opens an editor on it, and the arrows pass it by.
    ClickCell(HammerheadRow, FuelColumn);
    ClickCell(TritonRow, FuelColumn);
    const QModelIndex triton = table->model()->index(TritonRow, FuelColumn);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(triton).center());
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentIndex().row(), HammerheadRow);
    Press(Qt::Key_Up);
    EXPECT_EQ(table->currentIndex().row(), HammerheadRow);
    EXPECT_EQ(Cell(TritonRow, FuelColumn), QStringLiteral("2000 / 1400"));
    Click(Button("cmdServiceAll"));
    EXPECT_EQ(Cell(TritonRow, FuelColumn), QStringLiteral("2000 / 1400"));
    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    const auto changed = Differences(slot[FileId::Craft], Craft().working);
    for (const auto& [at, value] : changed)
        EXPECT_GE(at, 110u) << "a byte of Triton-1's record changed: " << at;
}

// An entry a cell cannot take leaves it as it was and the line under the
// table says why, until the next editor opens or a button is pressed. Typing
// on a cell starts its edit; Service Selected serves every row with a
// selected cell, chosen here with Shift and the arrows.
TEST_F(SubsDialogTest, RefusedEntriesAreSaidAndTheSelectedRowsServed)
{
    QDialog* subs = Open();
    ASSERT_NE(subs, nullptr);
    auto* refused = Find<QLabel>(*subs, "lblRefused");
    EXPECT_FALSE(refused->isVisible());
    TypeInto(HammerheadRow, FuelColumn, QString());
    EXPECT_EQ(Cell(HammerheadRow, FuelColumn), QStringLiteral("41 / 60"));
    EXPECT_TRUE(refused->isVisible());
    EXPECT_EQ(refused->text(), QStringLiteral("Fuel takes a number from 0 to 60: an empty entry was not taken."));
    EXPECT_EQ(refused->textFormat(), Qt::PlainText);

    Press(Qt::Key_Left);
    Press(Qt::Key_3);
    auto* editor = qobject_cast<QSpinBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maximum(), 960);
    EXPECT_EQ(editor->text(), QStringLiteral("3"));
    EXPECT_FALSE(refused->isVisible());
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Table());
    EXPECT_EQ(Cell(HammerheadRow, DamageColumn), QStringLiteral("3 / 960"));

    TypeInto(BarracudaRow, LeftAmmoColumn, QString());
    EXPECT_EQ(refused->text(), QStringLiteral("Left ammo takes a number from 0 to 6: an empty entry was not taken."));
    ClickCell(HammerheadRow, 0);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Click(Button("cmdService"));
    EXPECT_FALSE(refused->isVisible());
    EXPECT_EQ(Cell(HammerheadRow, DamageColumn), QStringLiteral("0 / 960"));
    EXPECT_EQ(Cell(HammerheadRow, FuelColumn), QStringLiteral("60 / 60"));
    EXPECT_EQ(Cell(BarracudaRow, FuelColumn), QStringLiteral("800 / 800"));
    EXPECT_EQ(Cell(BarracudaRow, StatusColumn), QStringLiteral("Ready"));
    Click(Button("cmdOK"));
    EXPECT_TRUE(Closed());
    // The Hammerhead (record 3): left ammo 332, damage 396, fuel 410; the
    // Barracuda (record 2): left ammo 222, right ammo 282, damage 286, fuel 300
    // and 301, status 318. Triton-2 (record 1) lacked nothing.
    const std::map<std::size_t, std::uint8_t> expected = {
        {332, 6}, {410, 60}, {222, 6}, {282, 200}, {286, 0}, {300, 0x20}, {301, 0x03}, {318, 0},
    };
    EXPECT_EQ(Differences(slot[FileId::Craft], Craft().working), expected);
}

// Tab leaves the table, the arrows move between cells, Return with no editor
// open is OK, and in an editor it ends the edit.
TEST_F(SubsDialogTest, TheKeyboardMovesAndConfirms)
{
    QDialog* subs = Open();
    ASSERT_NE(subs, nullptr);
    QTableView* table = Table();
    EXPECT_TRUE(Button("cmdOK")->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), table);
    ClickCell(HammerheadRow, DamageColumn);
    Press(Qt::Key_Right);
    EXPECT_EQ(table->currentIndex().column(), FuelColumn);
    Press(Qt::Key_Down);
    EXPECT_EQ(table->currentIndex().row(), HammerheadRow + 1);
    Press(Qt::Key_Up);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdService"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), table);

    // An edit ended with Return leaves the dialog open; the next Return is OK.
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QSpinBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maximum(), 60);
    EXPECT_EQ(editor->value(), 41);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Cell(HammerheadRow, FuelColumn), QStringLiteral("43 / 60"));
    Press(Qt::Key_Return);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_EQ(Differences(slot[FileId::Craft], Craft().working), (std::map<std::size_t, std::uint8_t>{{410, 43}}));
}

} // namespace
