#pragma once

#include "session/CountryEdits.h"
#include "formats/DiplomFile.h"

#include <QWidget>

#include <array>

class Prompter;
class QAction;
class QPushButton;
struct SavedGameFile;

// frmDiplom: the status, funding and change of the sixteen countries, each on
// a button that edits it. A plain window rather than a dialog, so neither Enter
// nor Escape reaches OK or Cancel. It takes the diplomacy snapshot when it is
// made, shows the working image of diplom.dat and edits it in place; it deletes
// itself when closed.
class DiplomacyWindow : public QWidget {
    Q_OBJECT
public:
    // mainWindow is shown again on OK and Cancel; save is the main window's Save.
    DiplomacyWindow(SavedGameFile& diplom, Prompter& prompter, QWidget& mainWindow, QAction& save);

protected:
    // Closing the window any other way (Alt+F4) is Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    struct RowButtons {
        QPushButton* status = nullptr;
        QPushButton* funding = nullptr;
        QPushButton* change = nullptr;
    };

    void BuildControls();
    void ShowRow(int row);
    void EditRowStatus(int row);
    void EditRowAmount(int row, DiplomFile::Field field, QPushButton* button, std::size_t highAt, std::size_t lowAt);
    void Ok();
    void Cancel();

    SavedGameFile& m_diplom;
    Prompter& m_prompter;
    QWidget& m_mainWindow;
    QAction& m_save;
    DiplomacyEdit m_edit;
    std::array<RowButtons, DiplomFile::CountryCount> m_rows{};
    bool m_accepted = false;
};
