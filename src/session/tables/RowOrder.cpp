/*
 * Puts a sorted and filtered order of rows in front of another table model while holding no cell
 * data itself. Arrange builds two maps, m_rows from shown row to source row and m_rowOf back, and
 * reads, writes and row headers pass through them to the source. A change of filter or sort goes
 * through Rearrange, which keeps persistent indexes on their rows; a change of the source's shape
 * resets this model and runs Arrange. The maps go stale as soon as the source's rows change, so
 * each such signal has to end in a new Arrange.
 */
#include "session/tables/RowOrder.h"

#include <QPartialOrdering>

#include <algorithm>

namespace {

bool IsWhole(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

bool IsFraction(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float;
}

// Whether `left` sorts before `right`: numbers as numbers, texts without
// regard to letter case, and a cell without a value after every other (and
// so, sorted down, before every other).
bool Before(const QVariant& left, const QVariant& right)
{
    if (!left.isValid())
        return false;
    if (!right.isValid())
        return true;
    if (left.metaType().id() == QMetaType::QString && right.metaType().id() == QMetaType::QString)
        return QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive) < 0;
    if (IsWhole(left) && IsWhole(right)) {
        // toLongLong cannot hold the upper half of ULongLong, so such a pair is split by sign
        // first: -1 goes before 18446744073709551615, whereas as unsigned numbers the two would be
        // equal.
        if (left.metaType().id() == QMetaType::ULongLong || right.metaType().id() == QMetaType::ULongLong) {
            // A negative number before any unsigned one; otherwise as unsigned numbers.
            const bool leftNegative = left.metaType().id() != QMetaType::ULongLong && left.toLongLong() < 0;
            const bool rightNegative = right.metaType().id() != QMetaType::ULongLong && right.toLongLong() < 0;
            if (leftNegative != rightNegative)
                return leftNegative;
            if (leftNegative)
                return left.toLongLong() < right.toLongLong();
            return left.toULongLong() < right.toULongLong();
        }
        return left.toLongLong() < right.toLongLong();
    }
    if ((IsWhole(left) || IsFraction(left)) && (IsWhole(right) || IsFraction(right)))
        return left.toDouble() < right.toDouble();
    const QPartialOrdering order = QVariant::compare(left, right);
    if (order == QPartialOrdering::Unordered)
        return QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive) < 0;
    return order == QPartialOrdering::Less;
}

} // namespace

RowOrder::RowOrder(QObject* parent) : QAbstractTableModel(parent) {}

void RowOrder::SetSource(QAbstractItemModel* source)
{
    if (source == m_source)
        return;
    // The reset opens before m_source changes, so views let go of their old indexes first, and
    // closes only after Arrange has built the maps for the new model.
    beginResetModel();
    Disconnect();
    m_source = source;
    if (m_source != nullptr) {
        QAbstractItemModel* model = m_source;
        const auto beginReset = [this] { beginResetModel(); };
        // Arrange runs when the source has finished its change and before views are told, so the
        // first rowCount they ask for matches the new rows. Each about-to signal below needs its
        // partner, or the reset would stay open.
        const auto endReset = [this] {
            Arrange();
            endResetModel();
        };
        m_connections = {
            connect(model, &QAbstractItemModel::dataChanged, this, &RowOrder::SourceDataChanged),
            connect(model, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation orientation, int first, int last) {
                        // Columns keep their numbers, so their sections pass unchanged. Rows do
                        // not: source rows 2 to 3 may be shown far apart, so the whole vertical
                        // header is announced.
                        if (orientation == Qt::Horizontal)
                            emit headerDataChanged(orientation, first, last);
                        else if (!m_rows.empty())
                            emit headerDataChanged(orientation, 0, static_cast<int>(m_rows.size()) - 1);
                    }),
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, beginReset),
            connect(model, &QAbstractItemModel::modelReset, this, endReset),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, beginReset),
            connect(model, &QAbstractItemModel::layoutChanged, this, endReset),
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, beginReset),
            connect(model, &QAbstractItemModel::rowsInserted, this, endReset),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, beginReset),
            connect(model, &QAbstractItemModel::rowsRemoved, this, endReset),
            connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, beginReset),
            connect(model, &QAbstractItemModel::rowsMoved, this, endReset),
            connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, beginReset),
            connect(model, &QAbstractItemModel::columnsInserted, this, endReset),
            connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, beginReset),
            connect(model, &QAbstractItemModel::columnsRemoved, this, endReset),
            connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, beginReset),
            connect(model, &QAbstractItemModel::columnsMoved, this, endReset),
            // A model deleted while shown is no longer asked for anything.
            connect(model, &QObject::destroyed, this,
                    [this] {
                        beginResetModel();
                        Disconnect();
                        // The destroyed signal comes from the QObject destructor, when the model's
                        // own part is already gone. With m_source null, Arrange counts 0 rows and
                        // does not call it.
                        m_source = nullptr;
                        Arrange();
                        endResetModel();
                    }),
        };
    }
    Arrange();
    endResetModel();
}

void RowOrder::Disconnect()
{
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
}

void RowOrder::SetFilterColumn(int column)
{
    if (column == m_filterColumn)
        return;
    m_filterColumn = column;
    if (!m_filter.isEmpty())
        Rearrange();
}

void RowOrder::SetFilter(const QString& text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    Rearrange();
}

void RowOrder::sort(int column, Qt::SortOrder order)
{
    // With no source there are no columns, so a sort asked for before SetSource is stored as -1;
    // set the source first.
    if (column < 0 || column >= columnCount())
        column = -1;
    // Under the model's own order the direction means nothing, so a change of order alone is
    // ignored there.
    if (column == m_sortColumn && (column < 0 || order == m_order))
        return;
    m_sortColumn = column;
    m_order = order;
    Rearrange();
}

bool RowOrder::Shown(int sourceRow) const
{
    if (m_filter.isEmpty())
        return true;
    return m_source->index(sourceRow, m_filterColumn)
        .data(Qt::DisplayRole)
        .toString()
        .contains(m_filter, Qt::CaseInsensitive);
}

void RowOrder::Arrange()
{
    const int count = m_source != nullptr ? m_source->rowCount() : 0;
    m_rows.clear();
    m_rowOf.assign(static_cast<std::size_t>(count), -1);
    for (int row = 0; row < count; ++row) {
        if (Shown(row))
            m_rows.push_back(row);
    }
    // The column is checked again since a new source can have fewer columns than the one it was
    // chosen for; the rows then stay in the model's order.
    if (m_sortColumn >= 0 && m_sortColumn < columnCount()) {
        // Each value is read once and kept by source row, as the sort compares a row many times.
        std::vector<QVariant> values(static_cast<std::size_t>(count));
        for (int row : m_rows)
            values[static_cast<std::size_t>(row)] = m_source->index(row, m_sortColumn).data(Qt::EditRole);
        // The descending sort below swaps the arguments instead of negating Before, which would
        // call equal values less than each other and break std::stable_sort. With values 5, 7, 5
        // the rows come as 0, 2, 1 up and 1, 0, 2 down.
        const auto value = [&values](int row) -> const QVariant& { return values[static_cast<std::size_t>(row)]; };
        // Stable both ways: rows of equal value keep the model's order, up or down.
        if (m_order == Qt::AscendingOrder)
            std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) { return Before(value(a), value(b)); });
        else
            std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) { return Before(value(b), value(a)); });
    }
    // The inverse map: with four source rows of which 3 and then 1 are shown, m_rows is {3, 1} and
    // m_rowOf is {-1, 1, -1, 0}.
    for (std::size_t shown = 0; shown < m_rows.size(); ++shown)
        m_rowOf[static_cast<std::size_t>(m_rows[shown])] = static_cast<int>(shown);
}

void RowOrder::Rearrange()
{
    // Only rows move or go: the columns, and so the horizontal header's sections, stay.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, as views may create persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sourceRows;
    sourceRows.reserve(static_cast<std::size_t>(before.size()));
    // Source rows are noted before Arrange overwrites m_rows; they are what links an index's old
    // row to its new one.
    for (const QModelIndex& index : before)
        sourceRows.push_back(SourceRow(index.row()));
    Arrange();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype at = 0; at < before.size(); ++at) {
        const int sourceRow = sourceRows[static_cast<std::size_t>(at)];
        const int row = sourceRow >= 0 && sourceRow < static_cast<int>(m_rowOf.size())
            ? m_rowOf[static_cast<std::size_t>(sourceRow)]
            : -1;
        // A row now filtered out gives an invalid index, so its persistent index points nowhere;
        // the column stays the same.
        after.append(row >= 0 ? index(row, before[at].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RowOrder::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    // An empty role list means that any role may have changed, as in AquanautModel's signals.
    const auto touches = [&](int column, int role) {
        return column >= topLeft.column() && column <= bottomRight.column()
            && (roles.isEmpty() || roles.contains(role));
    };
    // Done before the loop below, which needs the rows' new places. Sorting reads the edit role
    // and the filter the display role, so each is tested for its own.
    if ((m_sortColumn >= 0 && touches(m_sortColumn, Qt::EditRole))
        || (!m_filter.isEmpty() && touches(m_filterColumn, Qt::DisplayRole)))
        Rearrange();
    // The rows changed, wherever they are shown now, in one span.
    int first = -1;
    int last = -1;
    for (int sourceRow = topLeft.row(); sourceRow <= bottomRight.row(); ++sourceRow) {
        if (sourceRow < 0 || sourceRow >= static_cast<int>(m_rowOf.size()))
            continue;
        const int row = m_rowOf[static_cast<std::size_t>(sourceRow)];
        if (row < 0)
            continue;
        // Source rows shown at 7 and 2 give the span 2 to 7, which also refreshes the unchanged
        // rows between.
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first >= 0)
        emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
}

int RowOrder::SourceRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)] : -1;
}

QModelIndex RowOrder::ToSource(const QModelIndex& index) const
{
    if (m_source == nullptr || !index.isValid() || index.model() != this)
        return {};
    const int sourceRow = SourceRow(index.row());
    return sourceRow < 0 ? QModelIndex() : m_source->index(sourceRow, index.column());
}

QModelIndex RowOrder::FromSource(const QModelIndex& sourceIndex) const
{
    if (m_source == nullptr || !sourceIndex.isValid() || sourceIndex.model() != m_source
        || sourceIndex.row() >= static_cast<int>(m_rowOf.size()))
        return {};
    const int row = m_rowOf[static_cast<std::size_t>(sourceIndex.row())];
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

int RowOrder::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowOrder::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_source == nullptr ? 0 : m_source->columnCount();
}

QVariant RowOrder::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = ToSource(index);
    return source.isValid() ? m_source->data(source, role) : QVariant();
}

bool RowOrder::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QModelIndex source = ToSource(index);
    // The source's dataChanged can arrive inside this call and rearrange the rows, so afterwards
    // `index` may stand for another row.
    return source.isValid() && m_source->setData(source, value, role);
}

Qt::ItemFlags RowOrder::flags(const QModelIndex& index) const
{
    const QModelIndex source = ToSource(index);
    return source.isValid() ? m_source->flags(source) : Qt::NoItemFlags;
}

QVariant RowOrder::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_source == nullptr)
        return {};
    if (orientation == Qt::Horizontal)
        return m_source->headerData(section, orientation, role);
    // A row header follows its row: under Qt's default numbering, source row 4 keeps the number 5
    // wherever it is shown.
    const int sourceRow = SourceRow(section);
    return sourceRow < 0 ? QVariant() : m_source->headerData(sourceRow, orientation, role);
}
