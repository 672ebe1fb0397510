#pragma once

#include "ui/windows/TableDialog.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;
class QLabel;
class QTableView;

// frmStores: what the bases in use hold in their stores, and their engineers
// and scientists. A modal view of the stores model that the session opened
// before the dialog is made, on the current base where it is in use. OK takes
// the edits over; Cancel, Escape and closing the window drop them.
class StoresDialog : public TableDialog {
    Q_OBJECT
public:
    StoresDialog(EditorSession& session, QWidget* parent);

private:
    void ChooseBase(int index);
    void ShowStaff();

    EditorSession& m_session;
    StoresModel* m_model = nullptr;
    QComboBox* m_cboBase = nullptr;
    QLineEdit* m_txtFilter = nullptr;
    QTableView* m_tblStores = nullptr;
    QSpinBox* m_spnEngineers = nullptr;
    QSpinBox* m_spnScientists = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
