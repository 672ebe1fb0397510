#pragma once

#include "session/EditorSession.h"

#include <QDialog>

class QSortFilterProxyModel;
class QTableView;

// frmAquanauts: the aquanaut roster, one row per aquanaut, edited in place. A
// modal view of the roster that the session opened before the dialog is made.
// OK takes the edits over; Cancel, Escape and closing the window drop them.
class AquanautsDialog : public QDialog {
    Q_OBJECT
public:
    AquanautsDialog(EditorSession& session, QWidget* parent);

    void done(int result) override;

signals:
    // OK or Cancel closed the dialog, with what that changed.
    void Finished(Changes changes);

private:
    void TrainSelected();

    EditorSession& m_session;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_table = nullptr;
};
