#pragma once

#include "session/EditorSession.h"

#include <QMainWindow>

#include <array>

class GridKeys;
class PickList;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class TableDialog;

// frmBaseEditor: the start-up window, with the slot choice, the header lines,
// the base buttons, the facility grid, the change panel and every menu. A view
// of the session: each command is one session operation, then a redraw of
// what it changed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(EditorSession& session, QWidget* parent = nullptr);

    // Load Game: reads the current slot and shows it.
    void LoadGame();
    // The showing side of Load Game, once the store holds the slot's files:
    // header lines, base 1's grid, the editing state and the bases in use.
    void ShowLoadedGame();
    // Sets the 36 grid captions from the session's current base.
    void RedrawGrid();

private:
    // The no-game state: grid, base buttons and the editing menus disabled.
    void DisableEditing();
    // Makes base 1 to 8 current, shows its name and redraws the grid.
    void SelectBase(int base);
    void BuildMenus();
    void BuildControls();
    void WireControls();
    void SetEditing(bool editing);
    // Shows what an operation of the session changed.
    void Redraw(Changes changes);
    void RedrawBaseButtons();
    // The names a screen reader reads for the grid and the base buttons, set
    // only while one listens, and all of them when one starts.
    void NameSpokenControls();
    void NameGridCells();
    void NameBaseButtons();
    void RedrawPanel();
    // A grid button's click: the panel opens on its cell, and takes the focus
    // when the keyboard pressed the button.
    void OpenCell(int cell);
    void Save();
    void OpenDiplomacy();
    void OpenStores();
    void OpenAquanauts();
    void OpenSubs();
    void ShowTableDialog(TableDialog* dialog);

    EditorSession& m_session;

    QGroupBox* m_slotFrame = nullptr;
    std::array<QRadioButton*, 10> m_slotOptions{};
    QPushButton* m_loadButton = nullptr;
    QLabel* m_saveLine = nullptr;
    QLabel* m_moneyLine = nullptr;
    QLabel* m_baseLine = nullptr;
    QGroupBox* m_baseFrame = nullptr;
    std::array<QPushButton*, 8> m_baseButtons{};
    std::array<QPushButton*, 36> m_grid{};
    GridKeys* m_gridKeys = nullptr;
    QGroupBox* m_panel = nullptr;
    PickList* m_facilityList = nullptr;
    PickList* m_daysList = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_slotLabel = nullptr;

    QMenu* m_viewMenu = nullptr;
    QMenu* m_quickChangeMenu = nullptr;
    QAction* m_makeBackups = nullptr;
    QAction* m_slotChoice = nullptr;
    QAction* m_save = nullptr;
};
