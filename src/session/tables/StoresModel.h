#pragma once

#include "formats/BaseFile.h"
#include "formats/BaseStores.h"
#include "session/tables/CellEditing.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The stores and staff of the bases in use, as the stores dialog edits them:
// one row per offered item of the chosen base, its name and its count. Edits
// are kept per base until they are committed into base.dat's working image
// together, or dropped with the model.
class StoresModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ItemColumn = 0, CountColumn = 1 };
    static constexpr int MostStaff = BaseStores::MostStaff;

    // Reads every base in use from the image; the first of them is chosen. An
    // image shorter than base.dat's least length offers no base and no row.
    explicit StoresModel(std::span<const std::uint8_t> image, QObject* parent = nullptr);

    // The bases in use, by the main window's rule: base 1, and every other
    // whose name is not empty.
    [[nodiscard]] const std::vector<int>& Bases() const { return m_inUse; }
    // A base in use as the base list shows it: "3: " and its name as the file holds it.
    [[nodiscard]] QString BaseEntry(int base) const;
    [[nodiscard]] int Base() const { return m_base; }
    // Shows another base in use; false (and nothing changes) for any other number.
    bool SetBase(int base);

    // The store slot a row shows.
    [[nodiscard]] static int SlotOfRow(int row);

    // The chosen base's staff. They can be raised to 255 but not lowered
    // below what the base had when the model was made, since staff busy on
    // research and manufacture are counted in them. HasStaff is false where
    // the file ends before the staff bytes; the setters then refuse.
    [[nodiscard]] bool HasStaff() const;
    [[nodiscard]] int Engineers() const;
    [[nodiscard]] int Scientists() const;
    [[nodiscard]] int LeastEngineers() const;
    [[nodiscard]] int LeastScientists() const;
    bool SetEngineers(int engineers);
    bool SetScientists(int scientists);

    // Whether any count or staff number of any base differs from the image read.
    [[nodiscard]] bool Changed() const;
    // Writes into the image the counts and staff that differ from what was
    // read, and nothing else, nor anything past the image's end; returns
    // whether anything was written.
    bool CommitInto(std::span<std::uint8_t> image) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A count's cell is edited as a number from 0 to 32,767 (CellEditing);
    // a column's widest texts are the item names and the widest counts, and
    // its header tells under CellEditing::EditingRole how its cells are edited.
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A count from 0 to 32,767; anything else is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Staff {
        int read = 0;
        int now = 0;
    };
    struct BaseState {
        std::array<int, BaseStores::SlotCount> read{};
        std::array<int, BaseStores::SlotCount> counts{};
        bool hasStaff = false;
        Staff engineers;
        Staff scientists;
    };

    [[nodiscard]] BaseState& Current() { return m_state[static_cast<std::size_t>(m_base - 1)]; }
    [[nodiscard]] const BaseState& Current() const { return m_state[static_cast<std::size_t>(m_base - 1)]; }
    bool SetStaff(Staff& staff, int value);

    std::vector<int> m_inUse;
    std::array<QString, BaseFile::BaseCount> m_names;
    std::array<BaseState, BaseFile::BaseCount> m_state{};
    int m_base = 1;
};

