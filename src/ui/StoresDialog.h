#pragma once

#include "session/EditorSession.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSortFilterProxyModel;
class QSpinBox;
class QLabel;
class QTableView;

// frmStores: what the bases in use hold in their stores, and their engineers
// and scientists. A modal view of the stores model that the session opened
// before the dialog is made, on the current base where it is in use. OK takes
// the edits over; Cancel, Escape and closing the window drop them.
class StoresDialog : public QDialog {
    Q_OBJECT
public:
    StoresDialog(EditorSession& session, QWidget* parent);

    void done(int result) override;

signals:
    // OK or Cancel closed the dialog, with what that changed.
    void Finished(Changes changes);

private:
    void ChooseBase(int index);
    void ShowStaff();

    EditorSession& m_session;
    StoresModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QComboBox* m_cboBase = nullptr;
    QLineEdit* m_txtFilter = nullptr;
    QTableView* m_tblStores = nullptr;
    QSpinBox* m_spnEngineers = nullptr;
    QSpinBox* m_spnScientists = nullptr;
    QLabel* m_lblRefused = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
