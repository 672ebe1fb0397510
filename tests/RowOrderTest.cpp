/*
 * Checks RowOrder, which sits between a table model and its view and shows the model's rows sorted
 * and filtered while the model keeps its own order. CellsModel is the source: its edits, resets
 * and added rows send the usual Qt signals, and RowOrder has to follow them. Shown() turns the
 * visible order into a list of model rows, so expected results are lists of row numbers from
 * Items(). Edits made through RowOrder are checked in the model as well, and the last test deletes
 * the model while RowOrder lives on.
 */
#include "session/tables/RowOrder.h"

#include <QAbstractTableModel>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A table of values, one column of names and one of numbers by default, that
// can be edited, reset and grown as a dialog's model can.
class CellsModel : public QAbstractTableModel {
public:
    explicit CellsModel(std::vector<std::vector<QVariant>> rows) : m_rows(std::move(rows)) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table has no child rows, so a valid parent gets 0, as Qt expects of a flat model.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override
    {
        // The first row decides the width, so all rows need the same number of cells. A model
        // without rows has no columns either.
        return parent.isValid() || m_rows.empty() ? 0 : static_cast<int>(m_rows.front().size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        // Both roles return the stored QVariant itself, so an int stays an int and can be sorted
        // as a number.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())] = value;
        // Sent after the value is stored, because a listener reads the cell again as soon as the
        // signal arrives.
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    void Reset(std::vector<std::vector<QVariant>> rows)
    {
        // The rows are replaced between the two calls, as Qt requires, so that listeners drop
        // their old indexes and read the table anew.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void Append(std::vector<QVariant> row)
    {
        // First and last are both the row count before the push, which is the new row's index: 3
        // and 3 for a table of three rows. The call must come before the vector grows.
        beginInsertRows({}, rowCount(), rowCount());
        m_rows.push_back(std::move(row));
        endInsertRows();
    }

private:
    std::vector<std::vector<QVariant>> m_rows;
};

// The model's rows in the order shown.
std::vector<int> Shown(const RowOrder& order)
{
    std::vector<int> rows;
    // Position in the result is the shown row and the value is the model's row, so {1, 5} means
    // model row 1 is shown first and row 5 second.
    for (int row = 0; row < order.rowCount(); ++row)
        rows.push_back(order.SourceRow(row));
    return rows;
}

// Chosen for edge cases: three rows share the number 10, two names differ in case alone, and some
// names contain brackets, dots or tags that a pattern or rich text would treat specially.
std::vector<std::vector<QVariant>> Items()
{
    return {
        {QStringLiteral("bravo"), 10},
        {QStringLiteral("Alpha"), -3},
        {QStringLiteral("alpha"), 100},
        {QStringLiteral("Charlie"), 10},
        {QStringLiteral("Gas Rounds (x50)"), 20},
        {QStringLiteral("<b>Torpedo</b>"), 0},
        {QStringLiteral("a.b torpedo"), 10},
    };
}

struct SortCase {
    int column;
    Qt::SortOrder order;
    std::vector<int> rows;
};

TEST(RowOrderTest, SortsNumbersAsNumbersAndTextsWithoutCaseAndKeepsTiesInTheModelsOrder)
{
    // Declared before the RowOrder, so it is destroyed after it.
    CellsModel model(Items());
    RowOrder order;
    order.SetSource(&model);
    EXPECT_EQ(Shown(order), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    const SortCase cases[] = {
        // -3, 0, 10 (rows 0, 3, 6 in the model's order), 20, 100: not 10 before 100 before 20 as texts.
        {1, Qt::AscendingOrder, {1, 5, 0, 3, 6, 4, 2}},
        // Down, the tie still in the model's order.
        {1, Qt::DescendingOrder, {2, 4, 0, 3, 6, 5, 1}},
        // "Alpha" and "alpha" tie; '<' and 'G' and 'a.b' by their codes after folding.
        {0, Qt::AscendingOrder, {5, 6, 1, 2, 0, 3, 4}},
        {0, Qt::DescendingOrder, {4, 3, 0, 1, 2, 6, 5}},
        // No column: the model's own order again.
        {-1, Qt::AscendingOrder, {0, 1, 2, 3, 4, 5, 6}},
        {7, Qt::DescendingOrder, {0, 1, 2, 3, 4, 5, 6}},
    };
    // The cases run on one RowOrder, each starting from the order the last one left. Rows 0, 3 and
    // 6 still come out in that sequence both up and down, so ties follow the model and not the
    // previous order or a plain reversal.
    for (const SortCase& sorted : cases) {
        order.sort(sorted.column, sorted.order);
        EXPECT_EQ(Shown(order), sorted.rows) << sorted.column << " " << sorted.order;
    }
    order.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(order.index(0, 0).data().toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(order.index(0, 1).data(Qt::EditRole).toInt(), -3);
}

TEST(RowOrderTest, FiltersByTheTextAsTypedWithoutCase)
{
    CellsModel model(Items());
    RowOrder order;
    order.SetSource(&model);
    // The text is matched literally: as a regular expression "." would match all seven rows, but
    // here it finds row 6 alone.
    const std::pair<QString, std::vector<int>> cases[] = {
        {QStringLiteral("TORPEDO"), {5, 6}},
        {QStringLiteral("(x50)"), {4}},
        {QStringLiteral("."), {6}},
        {QStringLiteral("<b>"), {5}},
        {QStringLiteral("a"), {0, 1, 2, 3, 4, 6}},
        {QStringLiteral("&amp;"), {}},
        {QString(), {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& [text, rows] : cases) {
        order.SetFilter(text);
        EXPECT_EQ(Shown(order), rows) << text.toStdString();
    }
    // Filtered and sorted at once; a row left out has no place.
    order.SetFilter(QStringLiteral("A"));
    // Row 5 has no "a" and is left out; the others follow their numbers down: 100, 20, the three
    // 10s, then -3.
    order.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(Shown(order), (std::vector<int>{2, 4, 0, 3, 6, 1}));
    EXPECT_FALSE(order.FromSource(model.index(5, 0)).isValid());
    // Mapping changes the row and keeps the column: model row 4 is shown at row 1, and ToSource
    // leads back.
    EXPECT_EQ(order.FromSource(model.index(4, 1)), order.index(1, 1));
    EXPECT_EQ(order.ToSource(order.index(1, 1)), model.index(4, 1));
    // The filter's column can be another.
    order.SetFilterColumn(1);
    // The numbers are matched as text, so "10" also finds the 100 of row 2. The descending sort
    // from before still holds.
    order.SetFilter(QStringLiteral("10"));
    EXPECT_EQ(Shown(order), (std::vector<int>{2, 0, 3, 6}));
}

TEST(RowOrderTest, AnEditGoesToTheRowShownAndSortsAgainWithTheCurrentCellFollowing)
{
    CellsModel model(Items());
    RowOrder order;
    order.SetSource(&model);
    order.sort(1, Qt::AscendingOrder);
    // Shown second: row 5, "<b>Torpedo</b>" at 0.
    const QPersistentModelIndex current(order.index(1, 1));
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    QObject::connect(&order, &QAbstractItemModel::dataChanged,
                     [&changed](const QModelIndex& from, const QModelIndex& to) { changed.emplace_back(from, to); });
    ASSERT_TRUE(order.setData(order.index(1, 1), 50, Qt::EditRole));
    EXPECT_EQ(model.index(5, 1).data().toInt(), 50);
    // 50 now sorts between 20 and 100, and the cell moved with its row.
    EXPECT_EQ(Shown(order), (std::vector<int>{1, 0, 3, 6, 4, 5, 2}));
    // The persistent index was made at shown row 1 and has to follow its row to 5, which is how a
    // view keeps its current cell.
    EXPECT_EQ(current.row(), 5);
    EXPECT_EQ(current.column(), 1);
    ASSERT_EQ(changed.size(), 1U);
    // The one signal names the cell's place after the sort, not row 1 where the edit was made.
    EXPECT_EQ(changed.front().first, order.index(5, 1));
    EXPECT_EQ(changed.front().second, order.index(5, 1));

    // An edit to a column that neither sorts nor filters moves nothing.
    ASSERT_TRUE(order.setData(order.index(0, 0), QStringLiteral("zulu"), Qt::EditRole));
    EXPECT_EQ(Shown(order), (std::vector<int>{1, 0, 3, 6, 4, 5, 2}));
    // Shown row 0 is model row 1, so the text must arrive there.
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("zulu"));

    // An edit that takes a row out of the filter leaves the current cell on no row.
    order.SetFilter(QStringLiteral("torpedo"));
    // Row 6, "a.b torpedo", passes the filter until the edit below takes the word away; row 5 then
    // remains alone.
    const QPersistentModelIndex torpedo(order.FromSource(model.index(6, 0)));
    ASSERT_TRUE(torpedo.isValid());
    ASSERT_TRUE(order.setData(torpedo, QStringLiteral("Ajax"), Qt::EditRole));
    EXPECT_EQ(Shown(order), (std::vector<int>{5}));
    EXPECT_FALSE(torpedo.isValid());
}

TEST(RowOrderTest, KeepsItsSortAndFilterThroughTheModelsChangesAndLetsGoOfADeletedModel)
{
    // Held by a pointer so that the test can delete the model while the RowOrder still exists.
    auto model = std::make_unique<CellsModel>(Items());
    RowOrder order;
    order.SetSource(model.get());
    order.sort(1, Qt::DescendingOrder);
    order.SetFilter(QStringLiteral("a"));
    // "Eel" has no "a" and drops out; of the other two, 9 comes before 3, which gives rows 1 and
    // 0.
    model->Reset({{QStringLiteral("Manta"), 3}, {QStringLiteral("Orca"), 9}, {QStringLiteral("Eel"), 5}});
    EXPECT_EQ(Shown(order), (std::vector<int>{1, 0}));
    model->Append({QStringLiteral("Hammerhead"), 4});
    // The new row is number 3 in the model but is shown between 9 and 3, because its number is 4.
    EXPECT_EQ(Shown(order), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(order.index(1, 0).data().toString(), QStringLiteral("Hammerhead"));

    // Connected after the Reset above, so the count covers the deletion alone.
    int resets = 0;
    QObject::connect(&order, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // This is the pointer's reset, which destroys the model, not CellsModel::Reset.
    model.reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(order.Source(), nullptr);
    EXPECT_EQ(order.rowCount(), 0);
    EXPECT_EQ(order.columnCount(), 0);
    // With no source there is no row 0, so a read gives an invalid value and a write is refused
    // instead of reaching the deleted model.
    EXPECT_FALSE(order.index(0, 0).data().isValid());
    EXPECT_FALSE(order.setData(order.index(0, 0), 1, Qt::EditRole));
}

} // namespace
