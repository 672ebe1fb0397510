#pragma once

#include <QDialog>

#include <cstdint>
#include <span>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;
class StoresModel;

// frmStores: what the bases in use hold in their stores, and their engineers
// and scientists. It edits a model read from base.dat's working image when
// the dialog is made; whoever opened it commits the model on OK. Cancel,
// Escape and closing the window drop every edit.
class StoresDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on `base` when it is in use, else on base 1.
    StoresDialog(std::span<const std::uint8_t> baseImage, int base, QWidget* parent = nullptr);

    [[nodiscard]] const StoresModel& Model() const { return *m_model; }

private:
    void ChooseBase(int index);
    void ShowStaff();

    StoresModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QComboBox* m_cboBase = nullptr;
    QLineEdit* m_txtFilter = nullptr;
    QTableView* m_tblStores = nullptr;
    QSpinBox* m_spnEngineers = nullptr;
    QSpinBox* m_spnScientists = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
