#pragma once

#include "ui/windows/TableDialog.h"

class QTableView;

// frmSubs: the X-COM subs, one row per sub, with fuel, damage and ammo edited
// in place and serviced by the two Service buttons. A modal view of the table
// that the session opened before the dialog is made. OK takes the edits over;
// Cancel, Escape and closing the window drop them.
class SubsDialog : public TableDialog {
    Q_OBJECT
public:
    SubsDialog(EditorSession& session, QWidget* parent);

private:
    EditorSession& m_session;
    QTableView* m_table = nullptr;
};
