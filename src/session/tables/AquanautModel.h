#pragma once

#include "formats/SoldierFile.h"
#include "session/tables/CellEditing.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

// The aquanaut roster as a table: one row for each soldier.dat record in use,
// in record order. Edits change the model's own copy of the file, never the
// store's images; the roster's OK takes that copy over (TableFile::Commit).
class AquanautModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        RankColumn,
        BaseColumn,
        ArmourColumn,
        MissionsColumn,
        KillsColumn,
        WoundDaysColumn,
        FirstStatColumn, // then the stats in SoldierFile::Stat order
        ColumnCount = FirstStatColumn + SoldierFile::StatCount,
    };

    // How a column's cells are edited: not at all (Base), as text (Name), by
    // a pick from a list whose index is the code (Rank, Armour), or as a number.
    enum class Editing { None, Text, List, Number };
    struct NumberRange {
        int least;
        int most;
        int step;
    };

    // The base names come from loc.dat and base.dat as they are now.
    AquanautModel(std::span<const std::uint8_t> soldiers, std::span<const std::uint8_t> loc,
                  std::span<const std::uint8_t> base, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    // Under Qt::EditRole a rank or an armour is its code, which the table
    // also sorts by: ranks in the game's order, not by name.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Under CellEditing::WidestRole, a column's widest texts: the names in
    // use, the six ranks, the four armours, the bases in use, or the widest
    // number the column can show; under CellEditing::EditingRole, how its
    // cells are edited.
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a value only when the field allows it; anything else is refused
    // and the cell keeps its value. A value equal to the shown one writes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    [[nodiscard]] static Editing EditingOf(int column);
    [[nodiscard]] static QStringList ListEntries(int column);
    [[nodiscard]] static NumberRange RangeOf(int column);
    // A column's editing as its cells tell it under CellEditing::EditingRole.
    [[nodiscard]] static CellEditing CellEditingOf(int column);

    // The soldier.dat record a row shows.
    [[nodiscard]] int RecordOf(int row) const { return m_records[static_cast<std::size_t>(row)]; }

    // Heal All: every aquanaut's wound days become 0.
    void HealAll();
    // Raises each stat of the rows to its training cap where it is lower.
    void TrainToCaps(const std::vector<int>& rows);

    // soldier.dat with the roster's edits.
    [[nodiscard]] const std::vector<std::uint8_t>& Image() const { return m_image; }

private:
    [[nodiscard]] QStringList WidestTexts(int column) const;

    std::vector<std::uint8_t> m_image;
    std::vector<int> m_records;
    QStringList m_baseNames; // one per row
};
