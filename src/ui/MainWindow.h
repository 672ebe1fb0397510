#pragma once

#include "session/Unlock.h"
#include "session/ChangePanel.h"

#include <QMainWindow>

#include <array>

class FileStore;
class Prompter;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

// frmBaseEditor: the start-up window, with the slot choice, the header lines,
// the base buttons, the facility grid, the change panel and every menu.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(FileStore& store, Prompter& prompter, QWidget* parent = nullptr);

    // The no-game state: grid, base buttons and the editing menus disabled.
    void DisableEditing();
    // The game-loaded state: slot row hidden, grid, base 1 and the menus enabled.
    void EnableEditing();
    // Load Game: reads the current slot and shows it.
    void LoadGame();
    // The showing side of Load Game, once the store holds the slot's files:
    // header lines, base 1's grid, the editing state and the bases in use.
    void ShowLoadedGame();

    // The current slot, 1 to 10, as held in the hidden label lblLoad.
    [[nodiscard]] int CurrentSlot() const;

    // Sets the 36 grid captions from base.dat's working image at the current base.
    void RedrawGrid();
    // Makes base 1 to 8 current, shows its name and redraws the grid.
    void SelectBase(int base);
    // The base shown, 1 to 8.
    [[nodiscard]] int CurrentBase() const { return m_currentBase; }

private:
    void BuildMenus();
    void BuildControls();
    void ChooseSlot(int slot);
    void BackToSlotChoice();
    void ShowAbout();
    void Save();
    void RunUnlock(Unlock::Command command);
    void WireBaseEditing();
    void EnableBasesInUse();
    // Gives a base button the name of the base it shows, for screen readers.
    void NameBaseButton(int base);
    void OpenChangePanel(int cell);
    void PickEntry(QComboBox* combo, int index);
    void ApplyChange();
    void CloseChangePanel();
    void ChangeMoney();
    void ChangeBaseName();
    void ChangeSaveName();
    void OpenDiplomacy();
    void OpenStores();

    FileStore& m_store;
    Prompter& m_prompter;
    int m_currentBase = 1;
    ChangePanel::OpenCell m_openCell;

    QGroupBox* m_frmLoad = nullptr;
    std::array<QRadioButton*, 10> m_optGame{};
    QPushButton* m_cmdLoad = nullptr;
    QLabel* m_lblSave = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label1 = nullptr;
    QGroupBox* m_frmBases = nullptr;
    std::array<QPushButton*, 8> m_cmdBase{};
    std::array<QPushButton*, 36> m_grid{};
    QGroupBox* m_frmChange = nullptr;
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QLabel* m_lblCheck = nullptr;
    QLabel* m_lblLoad = nullptr;

    QMenu* m_mnuFile = nullptr;
    QMenu* m_mnuView = nullptr;
    QMenu* m_mnuQC = nullptr;
    QAction* m_mnuBack = nullptr;
    QAction* m_mnuLoad = nullptr;
    QAction* m_mnuSave = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuDiplom = nullptr;
    QAction* m_mnuBaseName = nullptr;
    QAction* m_mnuMoney = nullptr;
    QAction* m_mnuSaveName = nullptr;
    QAction* m_mnuUP = nullptr;
    QAction* m_mnuProd = nullptr;
    QAction* m_mnuFac = nullptr;
    QAction* m_mnuAbout = nullptr;
};
