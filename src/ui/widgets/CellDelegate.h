#pragma once

#include <QStyledItemDelegate>

class QLabel;
class QTableView;

// The in-place editors of the table dialogs, made from what the model tells
// of each cell (CellEditing): a spin box with the cell's range and step, a
// line edit that takes only the characters and length of its rule as they are
// typed, or a list. Every editor paints over its whole cell.
//
// An edit is weighed against the value the file holds, which the editor opened
// with, not against what the editor shows: a value outside the editor's range
// shows as its nearest limit, and is written only once the player has edited
// it (typed, stepped or picked), so an editor opened and left as it was writes
// nothing. What the cell cannot take is not written; the cell keeps its value
// and Refused() says why. A tooltip is plain text, never markup.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // A cell's tooltip is shown as plain text.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    // An editor opened: the last refusal no longer applies.
    void EditStarted() const;
    // An edit the cell could not take, and why, in one line.
    void Refused(const QString& why) const;
};

// Sizes each column of the table from its header and from the widest texts
// its model gives under CellEditing::WidestRole, with room for the number
// editor or list its header tells under CellEditing::EditingRole; no row is
// measured.
void FitColumns(QTableView& table);

// The line under a table that says why the last edit was not taken, until
// the next editor opens.
[[nodiscard]] QLabel* MakeRefusalLine(const CellDelegate& delegate, QWidget* parent);
