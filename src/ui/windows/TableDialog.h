#pragma once

#include "session/EditorSession.h"
#include "session/tables/RowOrder.h"

#include <QAbstractItemView>
#include <QDialog>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QBoxLayout;
class QLabel;
class QPushButton;
class QTableView;

// What the table dialogs share: a modal, resizable dialog over the main window
// whose table views the model the session opened, in the order and under the
// filter the player chose (RowOrder), with one CellDelegate; the line under the table that says why an entry was
// refused; and the close, which hands the model back to the session's OK or
// Cancel. Tab leaves the table, the arrows move between its cells, typing
// starts an edit, and Return with no editor open is OK.
class TableDialog : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;

signals:
    // OK or Cancel closed the dialog, with what that changed.
    void Finished(Changes changes);

protected:
    // `close` is the session's OK (true) or Cancel (false) for the model.
    TableDialog(const char* name, std::function<Changes(bool ok)> close, QWidget* parent);

    // The rows as shown, to be set up before MakeTable gives them the model, so
    // that no setting sorts or filters the rows again.
    [[nodiscard]] RowOrder& Rows() const { return *m_rows; }

    // The table over `model`, in its order until a header is clicked, then
    // sorted by the values its cells are edited as (numbers and codes as
    // numbers, a rank by its place in the game, texts as texts), cells
    // selected, its columns fitted to what they can hold, and the refusal
    // line with it.
    QTableView* MakeTable(QAbstractItemModel* model, const char* name, const QString& accessibleName,
                          QAbstractItemView::SelectionMode selection);
    [[nodiscard]] QLabel* RefusalLine() const { return m_refused; }
    // A size for the dialog that shows every column of the table and `rows`
    // of its rows, scroll bars and `layout`'s margins included; the height of
    // the controls under the table is the caller's to add.
    [[nodiscard]] QSize TableSize(const QBoxLayout& layout, int rows) const;

    // A button of the dialog's own: Return on it while it has the focus
    // presses it (OK is the default only while no other button has the
    // focus), and pressing it ends what the refusal line says.
    QPushButton* AddButton(QBoxLayout* row, const char* name, const QString& caption);
    // OK, the default button, and Cancel; returns OK.
    QPushButton* AddOkCancel(QBoxLayout* row);

    // The model's rows with a cell selected, in the model's order.
    [[nodiscard]] std::vector<int> SelectedRows() const;

private:
    std::function<Changes(bool)> m_close;
    RowOrder* m_rows = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_refused = nullptr;
};
