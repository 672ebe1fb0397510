#pragma once

#include "ui/windows/TableDialog.h"

class QTableView;

// frmAquanauts: the aquanaut roster, one row per aquanaut, edited in place. A
// modal view of the roster that the session opened before the dialog is made.
// OK takes the edits over; Cancel, Escape and closing the window drop them.
class AquanautsDialog : public TableDialog {
    Q_OBJECT
public:
    AquanautsDialog(EditorSession& session, QWidget* parent);

private:
    EditorSession& m_session;
    QTableView* m_table = nullptr;
};
