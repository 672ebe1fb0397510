#pragma once

#include "session/tables/CellEditing.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The X-COM subs as a table: one row for each loc.dat entry of an X-COM sub,
// in loc.dat order. A row whose record fails a check of craft.dat's layout is
// shown as read and cannot be edited. Edits change the model's own copy of
// craft.dat, never the store's images; the dialog's OK takes that copy over
// (EditorSession::SubsOk).
class SubsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        SubColumn,
        BaseColumn,
        WhereColumn,
        StatusColumn,
        DamageColumn,
        FuelColumn,
        LeftWeaponColumn,
        LeftAmmoColumn,
        RightWeaponColumn,
        RightAmmoColumn,
        ColumnCount,
    };

    // The base names come from loc.dat and base.dat as they are now.
    SubsModel(std::span<const std::uint8_t> craft, std::span<const std::uint8_t> loc,
              std::span<const std::uint8_t> base, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    // An editable cell is edited as a number from 0 to the most of its
    // sub's type or weapon (CellEditing under CellEditing::EditingRole).
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Under CellEditing::WidestRole, the widest texts a column's cells can
    // show; under CellEditing::EditingRole, the widest editor its cells open.
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a whole number from 0 to the cell's most in an editable cell;
    // anything else is refused and the cell keeps its value. A value equal to
    // the one craft.dat holds writes nothing. An edit that leaves a sub at its
    // base serviced makes a Repairs, Refuelling or Re-arming status Ready.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether a row's record passed every check, and the line that says why
    // not ("Triton-1 is not recognised: ...; it is left as it is.").
    [[nodiscard]] bool Recognised(int row) const;
    [[nodiscard]] QString NotRecognisedLine(int row) const;
    // The lines of every row not recognised, in row order.
    [[nodiscard]] QStringList NotRecognisedLines() const;

    // The craft.dat record and the loc.dat entry a row shows.
    [[nodiscard]] int RecordOf(int row) const { return Row(row).record; }
    [[nodiscard]] int EntryOf(int row) const { return Row(row).entry; }

    // Service: fuel to the most, damage to 0, each fitted weapon's ammo to its
    // most, and then for a sub at its base status Ready. Rows not recognised
    // and rows out of range are passed over.
    void Service(const std::vector<int>& rows);
    void ServiceAll();

    // craft.dat with the dialog's edits.
    [[nodiscard]] const std::vector<std::uint8_t>& Image() const { return m_image; }

private:
    struct SubRow {
        int entry;
        int record;
        QString name;
        QString baseName;
        std::optional<QString> failure;
    };

    [[nodiscard]] static QStringList WidestTexts(int column);
    [[nodiscard]] const SubRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    [[nodiscard]] bool Editable(int row, int column) const;
    [[nodiscard]] int Most(int row, int column) const;
    [[nodiscard]] int Value(int row, int column) const;
    [[nodiscard]] QString Text(int row, int column) const;
    void Write(int row, int column, int value);
    // Writes Ready when the sub is at its base, serviced, and waiting on a repair, refuel or rearm.
    void ReadyWhenServiced(int row);
    void RowChanged(int row);

    std::vector<std::uint8_t> m_image;
    std::vector<SubRow> m_rows;
};
