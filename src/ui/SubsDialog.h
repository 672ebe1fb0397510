#pragma once

#include "session/EditorSession.h"

#include <QDialog>

class PlainLabel;
class QSortFilterProxyModel;
class QTableView;

// frmSubs: the X-COM subs, one row per sub, with fuel, damage and ammo edited
// in place and serviced by the two Service buttons. A modal view of the table
// that the session opened before the dialog is made. OK takes the edits over;
// Cancel, Escape and closing the window drop them.
class SubsDialog : public QDialog {
    Q_OBJECT
public:
    SubsDialog(EditorSession& session, QWidget* parent);

    void done(int result) override;

signals:
    // OK or Cancel closed the dialog, with what that changed.
    void Finished(Changes changes);

private:
    void ServiceSelected();

    EditorSession& m_session;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_table = nullptr;
};
