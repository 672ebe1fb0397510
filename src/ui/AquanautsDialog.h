#pragma once

#include <QDialog>

#include <memory>

class AquanautModel;
class QSortFilterProxyModel;
class QTableView;

// frmAquanauts: the aquanaut roster, one row per aquanaut, edited in place.
// OK accepts the dialog and leaves taking the edits over to its opener;
// Cancel, Escape and closing the window reject it.
class AquanautsDialog : public QDialog {
    Q_OBJECT
public:
    AquanautsDialog(std::unique_ptr<AquanautModel> roster, QWidget* parent);
    ~AquanautsDialog() override;

    [[nodiscard]] const AquanautModel& Roster() const { return *m_roster; }

private:
    void TrainSelected();

    std::unique_ptr<AquanautModel> m_roster;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_table = nullptr;
};
