/*
 * Runs the main window, which is either choosing a slot or editing a loaded game. LoadGame has the
 * store read the slot, and ShowLoadedGame fills the header lines and the grid and turns editing
 * on; BackToSlotChoice goes the other way. Edits change the working images held by the store, then
 * refresh the display from them and enable Save, which has the store write them. The handlers
 * share m_currentBase, the base on show, and m_openCell, the pending change of the cell in the
 * change panel.
 */
#include "ui/MainWindow.h"

#include "ui/DesignFont.h"
#include "ui/DesignFrame.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"
#include "ui/WrappingButton.h"
#include "formats/BaseFile.h"
#include "session/BaseName.h"
#include "session/ChangePanel.h"
#include "common/Prompter.h"
#include "session/Money.h"
#include "formats/SaveInfoFile.h"
#include "session/SaveName.h"
#include "ui/DiplomacyWindow.h"
#include "ui/StoresDialog.h"
#include "session/StoresModel.h"
#include "store/FileStore.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The window's client area below the menu bar, in twips. It is the designed
// outer size, so that every shown control, the grid's last row and the change
// panel included, lies inside it.
constexpr int ClientWidth = 14475;
constexpr int ClientHeight = 9960;

// What the three header lines say while no game is loaded; BackToSlotChoice puts these texts back.
const QString HeaderSave = QStringLiteral("Save Info:  ");
const QString HeaderMoney = QStringLiteral("Money: ");
const QString HeaderBase = QStringLiteral("Base Name: ");

// Returns the widget with its own type, so that it can be made, named, placed and stored in one
// statement. The rectangle is relative to the widget's parent, which also owns the widget.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& rect)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

// The menu owns the action. An empty shortcut, the default, means that the entry has none.
QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

// The order of the three build steps counts: WireBaseEditing connects actions made by BuildMenus
// and controls made by BuildControls, and DisableEditing below needs both. The store and the
// prompter are kept by reference and must outlive the window.
MainWindow::MainWindow(FileStore& store, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_store(store)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmBaseEditor"));
    CentreWhenFirstShown(*this);
    setWindowTitle(QStringLiteral("Saved Game Editor"));
    setFont(DesignFont(TerminalFace, 9));
    BuildMenus();
    BuildControls();
    WireBaseEditing();

    // Start-up, in order.
    m_cmdLoad->setEnabled(true);
    for (const auto& entry : ChangePanel::FacilityEntries())
        m_combo1->addItem(entry.text, entry.value);
    for (const auto& entry : ChangePanel::DaysEntries())
        m_combo2->addItem(entry.text, entry.value);
    // Set after the lists are filled, because the first entry added to an empty list becomes the
    // current one and puts its own text in the box.
    m_combo1->setEditText(QStringLiteral("Access Lift"));
    m_combo2->setEditText(QStringLiteral("0 Days"));
    DisableEditing();
    // Matches Game 1, which BuildControls checks. Checking a radio button from code does not emit
    // clicked, so ChooseSlot has not run, and without this line CurrentSlot would give 0 until the
    // user clicked a slot.
    m_lblLoad->setText(QStringLiteral("1"));
    // Gives the other buttons the first one's font family but leaves each its size and weight,
    // which differ between the first 18 and the rest.
    for (std::size_t i = 1; i < m_grid.size(); ++i) {
        QFont font = m_grid[i]->font();
        font.setFamily(m_grid[0]->font().family());
        m_grid[i]->setFont(font);
    }

    // "Facility Type:" wraps onto two lines in its narrow place; where the
    // face that stands in for the design's is taller, the label grows down
    // into the free space above "Days Left:" rather than cutting its text.
    auto* label4 = m_frmChange->findChild<QLabel*>(QStringLiteral("Label4"));
    label4->resize(label4->width(), std::max(label4->height(), label4->heightForWidth(label4->width())));

    // Ties the window to its layout's size. The client widget has a fixed size, so the window is
    // that plus the menu bar and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Connects the entries as it makes them, except Base Name, Money Amount and Save Name, which
// WireBaseEditing connects.
void MainWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();

    m_mnuFile = bar->addMenu(QStringLiteral("&File"));
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuBack = MenuItem(m_mnuFile, "mnuBack", QStringLiteral("Make Backups"), QKeySequence(Qt::CTRL | Qt::Key_U));
    // The check mark is the setting itself: Save reads it each time it runs.
    m_mnuBack->setCheckable(true);
    m_mnuBack->setChecked(true);
    m_mnuLoad = MenuItem(m_mnuFile, "mnuLoad", QStringLiteral("L&oad"), QKeySequence(Qt::CTRL | Qt::Key_L));
    m_mnuSave = MenuItem(m_mnuFile, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_mnuExit = MenuItem(m_mnuFile, "mnuExit", QStringLiteral("E&xit"));

    m_mnuView = bar->addMenu(QStringLiteral("&View"));
    m_mnuView->setObjectName(QStringLiteral("mnuView"));
    m_mnuDiplom = MenuItem(m_mnuView, "mnuDiplom", QStringLiteral("&Diplomacy Editor"),
                           QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(m_mnuDiplom, &QAction::triggered, this, &MainWindow::OpenDiplomacy);
    m_mnuView->addSeparator();
    // Needs no member, since DisableEditing and EnableEditing reach it through the actions of the
    // View menu.
    QAction* stores = MenuItem(m_mnuView, "mnuStores", QStringLiteral("Base &Stores..."),
                               QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(stores, &QAction::triggered, this, &MainWindow::OpenStores);

    m_mnuQC = bar->addMenu(QStringLiteral("Quick Change"));
    m_mnuQC->setObjectName(QStringLiteral("mnuQC"));
    m_mnuBaseName = MenuItem(m_mnuQC, "mnuBaseName", QStringLiteral("Base Name"));
    m_mnuMoney = MenuItem(m_mnuQC, "mnuMoney", QStringLiteral("Money Amount"));
    m_mnuSaveName = MenuItem(m_mnuQC, "mnuSaveName", QStringLiteral("Save Name"));
    m_mnuQC->addSeparator()->setObjectName(QStringLiteral("mnuSpace1"));
    m_mnuUP = MenuItem(m_mnuQC, "mnuUP", QStringLiteral("Fill UFOPedia"));
    m_mnuProd = MenuItem(m_mnuQC, "mnuProd", QStringLiteral("Allow All Production"));
    m_mnuFac = MenuItem(m_mnuQC, "mnuFac", QStringLiteral("Allow All Facilities"));

    // An open menu is read with the name of its title on the menu bar.
    for (QMenu* menu : {m_mnuFile, m_mnuView, m_mnuQC})
        menu->setAccessibleName(menu->title().remove(u'&'));

    m_mnuAbout = bar->addAction(QStringLiteral("Abo&ut"));
    m_mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    connect(m_mnuLoad, &QAction::triggered, this, &MainWindow::BackToSlotChoice);
    connect(m_mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_mnuAbout, &QAction::triggered, this, &MainWindow::ShowAbout);
    connect(m_mnuSave, &QAction::triggered, this, &MainWindow::Save);
    for (const auto& [action, command] : {std::pair{m_mnuUP, Unlock::Command::FillUfopedia},
                                          std::pair{m_mnuProd, Unlock::Command::AllowAllProduction},
                                          std::pair{m_mnuFac, Unlock::Command::AllowAllFacilities}})
        // Copied into the lambda by name: not every compiler lets a lambda capture a structured binding.
        connect(action, &QAction::triggered, this, [this, command = command] { RunUnlock(command); });
}

// Places everything by hand in twips, each rectangle relative to the control's parent: the client
// widget or one of its frames. No layout moves these controls later, so a new position has to be
// checked against its neighbours.
void MainWindow::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Twips(ClientWidth), Twips(ClientHeight));
    setCentralWidget(client);

    m_frmLoad = Place(new DesignFrame(QStringLiteral("Which Game To Load?"), client), "frmLoad",
                      TwipsRect(120, 0, 14295, 735));
    for (int n = 1; n <= 10; ++n) {
        // Game 10 has a longer caption and gets more room. It starts at 360 + 1080 * 9 = 10080 and
        // ends at 11295, short of the Load button at 11520.
        const int width = n == 10 ? 1215 : 1095;
        auto* option = new QRadioButton(QStringLiteral("Game %1").arg(n), m_frmLoad);
        option->setObjectName(QStringLiteral("optGame%1").arg(n));
        option->setGeometry(TwipsRect(360 + 1080 * (n - 1), 240, width, 435));
        connect(option, &QRadioButton::clicked, this, [this, n] { ChooseSlot(n); });
        m_optGame[static_cast<std::size_t>(n - 1)] = option;
    }
    m_optGame[0]->setChecked(true);
    m_cmdLoad = Place(new QPushButton(QStringLiteral("&Load Game"), m_frmLoad), "cmdLoad",
                      TwipsRect(11520, 240, 1935, 435));
    connect(m_cmdLoad, &QPushButton::clicked, this, &MainWindow::LoadGame);

    m_lblSave = Place(new QLabel(HeaderSave, client), "lblSave", TwipsRect(240, 840, 8535, 375));
    m_label2 = Place(new QLabel(HeaderMoney, client), "Label2", TwipsRect(9120, 840, 5295, 375));
    m_label1 = Place(new QLabel(HeaderBase, client), "Label1", TwipsRect(9120, 1320, 5295, 375));

    m_frmBases = Place(new DesignFrame(QStringLiteral("Choose Base:"), client), "frmBases",
                       TwipsRect(9120, 1800, 5175, 1095));
    // Makes eight buttons with numbers from 1, stored from index 0. The last starts at 240 + 600 *
    // 7 = 4440 and ends at 4935, inside the frame's width of 5175.
    for (int n = 1; n <= 8; ++n) {
        auto* button = new QPushButton(QString::number(n), m_frmBases);
        button->setObjectName(QStringLiteral("cmdBase%1").arg(n));
        button->setGeometry(TwipsRect(240 + 600 * (n - 1), 240, 495, 615));
        button->setToolTip(BaseFile::ShowBaseText(n));
        button->setAccessibleName(BaseFile::ShowBaseText(n));
        m_cmdBase[static_cast<std::size_t>(n - 1)] = button;
    }

    // Command1 to Command36 run column by column.
    for (int n = 1; n <= 36; ++n) {
        auto* button = new WrappingButton(client);
        button->setObjectName(QStringLiteral("Command%1").arg(n));
        // The quotient by 6 is the column and the remainder the row. Command8 gives 7 / 6 = 1 and
        // 7 % 6 = 1, so it stands at 1680, 2760. Command36 stands at 7440, 8520 and ends at 9855,
        // just inside ClientHeight.
        button->setGeometry(TwipsRect(240 + 1440 * ((n - 1) / 6), 1320 + 1440 * ((n - 1) % 6), 1335, 1335));
        // The first 18 buttons are the three left columns. The constructor later evens out the
        // family, so just the size and the weight set here last for all of them.
        button->setFont(n <= 18 ? DesignFont(TerminalFace, 6, true) : DesignFont(SansSerifFace, 8.25));
        // Names the place alone, as there is no facility to tell of yet; RedrawGrid replaces the
        // name once a game is loaded.
        button->setAccessibleName(BaseFile::CellPlace(BaseFile::CellOfButton(n)));
        m_grid[static_cast<std::size_t>(n - 1)] = button;
    }

    m_frmChange = Place(new DesignFrame(client), "frmChange", TwipsRect(8880, 8040, 5415, 1815));
    m_frmChange->setAccessibleName(QStringLiteral("Change a facility"));
    QLabel* label4 =
        Place(new QLabel(QStringLiteral("Facility Type:"), m_frmChange), "Label4", TwipsRect(360, 480, 975, 375));
    label4->setWordWrap(true);
    m_combo1 = Place(new QComboBox(m_frmChange), "Combo1", TwipsRect(1440, 480, 2175, 300));
    m_combo1->setEditable(true);
    // Typed text must not become an entry: PickEntry takes a list index for the index of a panel
    // entry, and an added item would break that match.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setToolTip(QStringLiteral("Choose Facility Type"));
    m_combo1->setAccessibleName(QStringLiteral("Facility Type"));
    QLabel* label3 =
        Place(new QLabel(QStringLiteral("Days Left:"), m_frmChange), "Label3", TwipsRect(120, 1080, 1215, 255));
    m_combo2 = Place(new QComboBox(m_frmChange), "Combo2", TwipsRect(1440, 1080, 2175, 300));
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->setToolTip(QStringLiteral("Choose Days To Completion"));
    m_combo2->setAccessibleName(QStringLiteral("Days Left"));
    // Screen readers name a list by the label it belongs to.
    label4->setBuddy(m_combo1);
    label3->setBuddy(m_combo2);
    m_cmdApply = Place(new QPushButton(QStringLiteral("&Apply"), m_frmChange), "cmdApply",
                       TwipsRect(4080, 360, 1215, 495));
    m_cmdCancel = Place(new QPushButton(QStringLiteral("&Cancel"), m_frmChange), "cmdCancel",
                        TwipsRect(4080, 960, 1215, 495));

    // Two labels that are never shown; lblLoad holds the current slot as text.
    m_lblCheck = Place(new QLabel(client), "lblCheck", TwipsRect(9480, 9600, 2535, 735));
    m_lblCheck->setFont(DesignFont(SansSerifFace, 18));
    m_lblCheck->hide();
    m_lblLoad = Place(new QLabel(client), "lblLoad", TwipsRect(10680, 9600, 2295, 615));
    m_lblLoad->setFont(DesignFont(SansSerifFace, 18));
    m_lblLoad->hide();
}

// Puts the window in its slot-choice state, at start-up and again from BackToSlotChoice. The File
// menu is not disabled as a whole, so that Exit still works; its other entries are turned off one
// by one.
void MainWindow::DisableEditing()
{
    for (QPushButton* button : m_grid)
        button->setEnabled(false);
    for (QPushButton* button : m_cmdBase)
        button->setEnabled(false);
    m_mnuSave->setEnabled(false);
    m_mnuLoad->setEnabled(false);
    m_mnuBack->setEnabled(false);
    // A whole menu goes dark with its items, so that their shortcuts do nothing either.
    for (QMenu* menu : {m_mnuView, m_mnuQC}) {
        menu->setEnabled(false);
        for (QAction* action : menu->actions())
            action->setEnabled(false);
    }
    m_frmChange->hide();
}

// Undoes DisableEditing, with two exceptions. Save stays off until an edit turns it on, and of the
// base buttons just the first is enabled, as EnableBasesInUse decides on the others.
void MainWindow::EnableEditing()
{
    m_frmLoad->hide();
    for (QPushButton* button : m_grid)
        button->setEnabled(true);
    m_cmdBase[0]->setEnabled(true);
    m_mnuLoad->setEnabled(true);
    m_mnuBack->setEnabled(true);
    for (QMenu* menu : {m_mnuView, m_mnuQC}) {
        menu->setEnabled(true);
        for (QAction* action : menu->actions())
            action->setEnabled(true);
    }
}

// The hidden label is the one place where the slot is kept. toInt gives 0 for text that is not a
// number, so only slot numbers may be written there.
int MainWindow::CurrentSlot() const
{
    return m_lblLoad->text().toInt();
}

void MainWindow::ChooseSlot(int slot)
{
    m_lblLoad->setText(QString::number(slot));
    m_cmdLoad->setEnabled(true);
}

// When the store reports failure, the window stays in the slot choice and the user can choose
// again.
void MainWindow::LoadGame()
{
    if (m_store.LoadGame(CurrentSlot(), m_prompter))
        ShowLoadedGame();
}

// m_currentBase is set first because the base name line and the grid are drawn for that base. A
// load therefore shows base 1, whichever base was on show before.
void MainWindow::ShowLoadedGame()
{
    m_currentBase = 1;
    m_label1->setText(BaseFile::BaseNameLine(m_store.File(FileId::Base).working, m_currentBase));
    m_lblSave->setText(SaveInfoFile::SaveInfoLine(m_store.File(FileId::SaveInfo).working));
    m_label2->setText(MoneyLine(m_store.File(FileId::Liglob)));
    RedrawGrid();
    EnableEditing();
    EnableBasesInUse();
}

// Leaves the chosen slot alone: the label and the radio button keep it, so Load Game pressed at
// once loads the same slot again. DisableEditing also hides a change panel that is still open.
void MainWindow::BackToSlotChoice()
{
    m_lblSave->setText(HeaderSave);
    m_label1->setText(HeaderBase);
    m_label2->setText(HeaderMoney);
    m_frmLoad->show();
    DisableEditing();
}

void MainWindow::ShowAbout()
{
    m_prompter.Tell(QStringLiteral("This program is Version 1.00. It is written and looked after by the "
                                   "Kelpmark Edit team, kelpmark-edit@example.org."),
                    QStringLiteral("About Kelpmark Editor"));
}

// After a failure Save stays enabled, so that Save again starts over.
void MainWindow::Save()
{
    if (m_store.Save(m_mnuBack->isChecked(), m_prompter))
        m_mnuSave->setEnabled(false);
}

// Save is enabled before the confirmation is shown.
void MainWindow::RunUnlock(Unlock::Command command)
{
    // When the command reports that it was not applied, Save keeps its state and no confirmation
    // appears.
    if (!Unlock::Apply(command, m_store, m_prompter))
        return;
    m_mnuSave->setEnabled(true);
    Unlock::Confirm(command, m_prompter);
}

// The condition works from left to right: on Cancel, CommitStores is not called, so the dialog's
// model is dropped unused. After OK, Save is enabled only if the commit returns true.
void MainWindow::OpenStores()
{
    StoresDialog dialog(m_store.File(FileId::Base).working, m_currentBase, this);
    if (dialog.exec() == QDialog::Accepted && CommitStores(m_store.File(FileId::Base), dialog.Model()))
        m_mnuSave->setEnabled(true);
}

// The new window deletes itself when closed. It is also the context object of the connection
// below, so Qt drops that connection with it and the lambda cannot delete it a second time.
void MainWindow::OpenDiplomacy()
{
    // The diplomacy window takes its snapshot of diplom.dat as it is made.
    auto* diplomacy = new DiplomacyWindow(m_store.File(FileId::Diplom), m_prompter, *this, *m_mnuSave);
    // It is a window of its own; it goes with this one should the program end while it is open.
    connect(this, &QObject::destroyed, diplomacy, [diplomacy] { delete diplomacy; });
    // Shown before this window hides, so that the program is not left without a visible window.
    // The diplomacy window shows this one again when it closes.
    diplomacy->show();
    hide();
}

namespace {

// Keeps Return in a list's text box from choosing the entry typed there: only
// a pick from the list itself sets the panel's pending value.
class TypedReturnFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops the key before the text box sees it, so the box never reports Return to
    // its list. Both the main Return key and the keypad's Enter are caught; other events pass on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Needs the two lists to be editable already, as lineEdit is null for a list that is not.
void MainWindow::WireBaseEditing()
{
    for (int n = 1; n <= BaseFile::BaseCount; ++n)
        connect(m_cmdBase[static_cast<std::size_t>(n - 1)], &QPushButton::clicked, this, [this, n] { SelectBase(n); });
    for (int n = 1; n <= BaseFile::CellCount; ++n) {
        // Buttons and cells are numbered differently, so the button's number is translated once
        // here and the handler keeps the cell.
        const int cell = BaseFile::CellOfButton(n);
        connect(m_grid[static_cast<std::size_t>(n - 1)], &QPushButton::clicked, this,
                [this, cell] { OpenChangePanel(cell); });
    }
    // Neither completing typed text nor Return in the text box picks an entry.
    for (QComboBox* combo : {m_combo1, m_combo2}) {
        combo->lineEdit()->setAccessibleName(combo->accessibleName());
        combo->setCompleter(nullptr);
        // The list owns its filter, so the two go together.
        combo->lineEdit()->installEventFilter(new TypedReturnFilter(combo));
        // activated comes from a pick by the user, even of the entry already current, and not from
        // setCurrentIndex or setEditText. OpenChangePanel and CloseChangePanel can thus set the
        // lists without changing the pending values.
        connect(combo, &QComboBox::activated, this, [this, combo](int index) { PickEntry(combo, index); });
    }
    connect(m_cmdApply, &QPushButton::clicked, this, &MainWindow::ApplyChange);
    connect(m_cmdCancel, &QPushButton::clicked, this, &MainWindow::CloseChangePanel);
    connect(m_mnuMoney, &QAction::triggered, this, &MainWindow::ChangeMoney);
    connect(m_mnuBaseName, &QAction::triggered, this, &MainWindow::ChangeBaseName);
    connect(m_mnuSaveName, &QAction::triggered, this, &MainWindow::ChangeSaveName);
}

// Redraws every cell of the current base from the working image. Call it after a change of base or
// of the image, since the buttons do not follow either by themselves.
void MainWindow::RedrawGrid()
{
    const SavedGameFile& base = m_store.File(FileId::Base);
    for (int cell = 0; cell < BaseFile::CellCount; ++cell) {
        // ButtonOfCell counts from 1, as the Command names do, while m_grid counts from 0.
        QPushButton* button = m_grid[static_cast<std::size_t>(BaseFile::ButtonOfCell(cell) - 1)];
        button->setText(BaseFile::CellCaption(base.working, m_currentBase, cell));
        // Qt tells assistive tools of every new name, even an unchanged one.
        const QString name = BaseFile::CellAccessibleName(base.working, m_currentBase, cell);
        if (name != button->accessibleName())
            button->setAccessibleName(name);
    }
}

void MainWindow::SelectBase(int base)
{
    m_currentBase = base;
    m_label1->setText(BaseFile::BaseNameLine(m_store.File(FileId::Base).working, m_currentBase));
    RedrawGrid();
}

// The enabling starts at 2 because EnableEditing has enabled base 1 without looking at its record.
// The naming starts at 1, so that base 1's button is named from the loaded game as well.
void MainWindow::EnableBasesInUse()
{
    const SavedGameFile& base = m_store.File(FileId::Base);
    for (int n = 2; n <= BaseFile::BaseCount; ++n)
        m_cmdBase[static_cast<std::size_t>(n - 1)]->setEnabled(BaseFile::RecordInUse(base.working, n));
    for (int n = 1; n <= BaseFile::BaseCount; ++n)
        NameBaseButton(n);
}

// Takes a base number from 1. It stands apart from the loop so that ChangeBaseName can refresh a
// single button.
void MainWindow::NameBaseButton(int base)
{
    m_cmdBase[static_cast<std::size_t>(base - 1)]->setAccessibleName(
        BaseFile::BaseButtonAccessibleName(m_store.File(FileId::Base).working, base));
}

// Copies the cell's state into m_openCell, where picks collect; the working image does not change
// until ApplyChange. The lists get their text alone, without a change of index, so the text can
// show a value while the current entry is another.
void MainWindow::OpenChangePanel(int cell)
{
    m_openCell = ChangePanel::Open(m_store.File(FileId::Base).working, m_currentBase, cell);
    m_frmChange->show();
    const QString facility = ChangePanel::FacilityText(m_openCell.pendingFacility);
    m_frmChange->setTitle(facility);
    m_frmChange->setAccessibleName(ChangePanel::PanelAccessibleName(cell, m_openCell.pendingFacility));
    m_combo1->setEditText(facility);
    m_combo2->setEditText(ChangePanel::DaysListText(m_openCell.pendingDays));
}

// The lists hold the panel's entries in their order, so a list index is an entry.
void MainWindow::PickEntry(QComboBox* combo, int index)
{
    const auto entry = static_cast<std::size_t>(index);
    if (combo == m_combo1)
        ChangePanel::PickFacility(m_openCell, entry);
    else
        ChangePanel::PickDays(m_openCell, entry);
}

// Works from the pending values in m_openCell, not from the text in the boxes, so typed text has
// no effect. The image is changed before the grid is redrawn from it. Save is enabled even if the
// values are the same as before.
void MainWindow::ApplyChange()
{
    ChangePanel::Apply(m_store.File(FileId::Base), m_openCell);
    RedrawGrid();
    CloseChangePanel();
    m_mnuSave->setEnabled(true);
}

// Serves both Cancel and the end of ApplyChange. m_openCell is left as it is, and the next
// OpenChangePanel overwrites it along with the texts of the lists.
void MainWindow::CloseChangePanel()
{
    m_frmChange->hide();
    m_combo1->setCurrentIndex(0);
    m_combo2->setCurrentIndex(0);
}

void MainWindow::ChangeMoney()
{
    SavedGameFile& liglob = m_store.File(FileId::Liglob);
    // False leaves the money line and Save untouched; otherwise the line is drawn afresh from the
    // file rather than from what was typed.
    if (!SetMoney(liglob, m_prompter))
        return;
    m_label2->setText(MoneyLine(liglob));
    m_mnuSave->setEnabled(true);
}

// The name appears in two places, the header line and the accessible name of the base's button,
// and both must be refreshed or a screen reader would go on reading the old one.
void MainWindow::ChangeBaseName()
{
    SavedGameFile& base = m_store.File(FileId::Base);
    if (!RenameBase(base, m_currentBase, m_prompter))
        return;
    m_label1->setText(BaseFile::BaseNameLine(base.working, m_currentBase));
    NameBaseButton(m_currentBase);
    m_mnuSave->setEnabled(true);
}

void MainWindow::ChangeSaveName()
{
    SavedGameFile& saveInfo = m_store.File(FileId::SaveInfo);
    if (!RenameSave(saveInfo, m_prompter))
        return;
    // After a rename the line comes from RenamedSaveInfoLine, while loading uses
    // SaveInfoFile::SaveInfoLine; a change to the wording has to consider both.
    m_lblSave->setText(RenamedSaveInfoLine(saveInfo.working));
    m_mnuSave->setEnabled(true);
}
