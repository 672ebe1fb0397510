#pragma once

#include <QAbstractTableModel>
#include <QMetaObject>
#include <QString>

#include <vector>

// The rows of a flat table model as a table dialog shows them. They come in
// the model's own order until the player sorts by a column; then by the
// values its cells are edited as (Qt::EditRole), numbers as numbers and texts
// without regard to letter case, rows of equal value in the model's order,
// whether up or down. A filter keeps only the rows whose display text in the filter's
// column holds it, matched as typed without regard to letter case.
//
// Cells are read and edited in the model. An edit to the sorted or filtered
// column, or a reset of the model, sorts and filters its rows again; the view's
// selection and current cell follow their rows. The model's other changes of
// shape (rows or columns added, removed or moved) are shown as a reset.
//
// It connects to the model by member pointers only, so that a dialog opening
// on it pays for no signature lookups.
class RowOrder : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowOrder(QObject* parent = nullptr);

    // The model whose rows are shown, not owned; nullptr shows none.
    void SetSource(QAbstractItemModel* source);
    [[nodiscard]] QAbstractItemModel* Source() const { return m_source; }
    // The column whose display text the filter is matched in; column 0 until set.
    void SetFilterColumn(int column);
    // Only rows holding `text` in the filter's column are shown; an empty text shows all.
    void SetFilter(const QString& text);

    // The model's row shown as `row`, or -1 for no such row.
    [[nodiscard]] int SourceRow(int row) const;
    [[nodiscard]] QModelIndex ToSource(const QModelIndex& index) const;
    // Invalid for a row the filter leaves out.
    [[nodiscard]] QModelIndex FromSource(const QModelIndex& sourceIndex) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    // A column out of range, -1 among them, shows the model's own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void Disconnect();
    // The rows shown, from the model's rows, the filter and the sort.
    void Arrange();
    // Arrange, told to the views as a new layout of the rows.
    void Rearrange();
    void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    [[nodiscard]] bool Shown(int sourceRow) const;

    QAbstractItemModel* m_source = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<int> m_rows;  // the model's row of each row shown
    std::vector<int> m_rowOf; // the row shown of each of the model's rows, -1 if left out
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    int m_filterColumn = 0;
    QString m_filter;
};
