#pragma once

#include "session/EditorSession.h"
#include "ui/windows/DiplomacyRows.h"

#include <QWidget>

#include <array>

class QPushButton;

// frmDiplom: the status, funding and change of the sixteen countries, each on
// a button that edits it. A plain window rather than a dialog, so neither Enter
// nor Escape reaches OK or Cancel. A view of the session's diplomacy edit,
// which the session opened before the window is made; it deletes itself when
// closed.
class DiplomacyWindow : public QWidget {
    Q_OBJECT
public:
    explicit DiplomacyWindow(EditorSession& session);

signals:
    // An edit changed something outside this window (Save's state).
    void Changed(Changes changes);
    // OK or Cancel closed the window, with what that changed.
    void Finished(Changes changes);

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window any other way (Alt+F4) is Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ShowRow(int row);
    void NameRow(int row);
    void Redraw(int row, Changes changes);
    void Ok();

    EditorSession& m_session;
    // The row's buttons in the order of the fields: status, funding, change.
    std::array<std::array<QPushButton*, 3>, DiplomacyRowCount> m_rows{};
    bool m_finished = false;
};
