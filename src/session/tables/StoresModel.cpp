/*
 * Shows the offered store items of one base as a two-column Qt table and holds the edits of all
 * bases side by side. The constructor copies names, counts and staff out of the image once, giving
 * each base in use its figures as read and as they stand now. The table and the staff calls work
 * through Current() on the base picked with SetBase. Changed compares the two sets of figures, and
 * CommitInto writes their differences into the image it is handed. Bases are numbered from 1 and
 * the arrays from 0, hence the base - 1.
 */
#include "session/tables/StoresModel.h"

#include <algorithm>

// The span is not kept, so the caller's buffer need not outlive the model.
StoresModel::StoresModel(std::span<const std::uint8_t> image, QObject* parent) : QAbstractTableModel(parent)
{
    // base.dat is read from this length on; anything shorter offers no base.
    if (image.size() < BaseFile::MinimumLength)
        return;
    for (int base = 1; base <= BaseFile::BaseCount; ++base) {
        if (!BaseFile::RecordInUse(image, base))
            continue;
        m_inUse.push_back(base);
        m_names[static_cast<std::size_t>(base - 1)] = BaseFile::BaseName(image, base);
        BaseState& state = m_state[static_cast<std::size_t>(base - 1)];
        for (const BaseStores::Item& item : BaseStores::OfferedItems())
            state.read[static_cast<std::size_t>(item.slot)] = BaseStores::ReadCount(image, base, item.slot);
        // Slots that are not offered stay 0 in both arrays, so they never count as a change and
        // are never written.
        state.counts = state.read;
        state.hasStaff = BaseStores::HasStaff(image, base);
        if (state.hasStaff) {
            state.engineers.read = state.engineers.now = image[BaseStores::EngineersAt(base)];
            state.scientists.read = state.scientists.now = image[BaseStores::ScientistsAt(base)];
        }
    }
}

bool StoresModel::SetBase(int base)
{
    // With no base in use every number is refused, and m_base keeps its starting value of 1.
    if (std::find(m_inUse.begin(), m_inUse.end(), base) == m_inUse.end())
        return false;
    // Picking the base already shown succeeds without a reset, which would make attached views
    // drop their selection.
    if (base == m_base)
        return true;
    // Any cell may differ in the other base, so views must read afresh; m_base has to change
    // between the two reset calls.
    beginResetModel();
    m_base = base;
    endResetModel();
    return true;
}

QString StoresModel::BaseEntry(int base) const
{
    if (base < 1 || base > BaseFile::BaseCount)
        return {};
    // The name goes in last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("%1: %2").arg(base).arg(m_names[static_cast<std::size_t>(base - 1)]);
}

// A row is a position in OfferedItems, which need not equal the slot number. The row is not
// checked here, so it must lie within that list.
int StoresModel::SlotOfRow(int row)
{
    return BaseStores::OfferedItems()[static_cast<std::size_t>(row)].slot;
}

// With no base in use this reads the untouched first state, whose flag is false.
bool StoresModel::HasStaff() const
{
    return Current().hasStaff;
}

int StoresModel::Engineers() const
{
    return Current().engineers.now;
}

int StoresModel::Scientists() const
{
    return Current().scientists.now;
}

int StoresModel::LeastEngineers() const
{
    return Current().engineers.read;
}

int StoresModel::LeastScientists() const
{
    return Current().scientists.read;
}

bool StoresModel::SetEngineers(int engineers)
{
    return SetStaff(Current().engineers, engineers);
}

bool StoresModel::SetScientists(int scientists)
{
    return SetStaff(Current().scientists, scientists);
}

// The Staff passed in must belong to the chosen base, because hasStaff is taken from there. With
// 10 read, 9 is refused while 10 up to MostStaff is taken, so an earlier raise can be undone.
bool StoresModel::SetStaff(Staff& staff, int value)
{
    if (!Current().hasStaff || value < staff.read || value > BaseStores::MostStaff)
        return false;
    staff.now = value;
    return true;
}

// Compares figures, not edits made: a count changed from 5 to 8 and back to 5 is no change.
bool StoresModel::Changed() const
{
    return std::any_of(m_inUse.begin(), m_inUse.end(), [this](int base) {
        const BaseState& state = m_state[static_cast<std::size_t>(base - 1)];
        return state.counts != state.read || state.engineers.now != state.engineers.read
            || state.scientists.now != state.scientists.read;
    });
}

// The figures as read are not moved up after writing, so Changed still answers true afterwards and
// a second commit writes the same numbers again.
bool StoresModel::CommitInto(std::span<std::uint8_t> image) const
{
    if (image.size() < BaseFile::MinimumLength)
        return false;
    bool written = false;
    for (int base : m_inUse) {
        const BaseState& state = m_state[static_cast<std::size_t>(base - 1)];
        for (const BaseStores::Item& item : BaseStores::OfferedItems()) {
            const auto slot = static_cast<std::size_t>(item.slot);
            if (state.counts[slot] == state.read[slot])
                continue;
            BaseStores::WriteCount(image, base, item.slot, state.counts[slot]);
            written = true;
        }
        // This image may be shorter than the one the model was made from, so the room for the
        // staff bytes is checked again.
        if (!state.hasStaff || !BaseStores::HasStaff(image, base))
            continue;
        if (state.engineers.now != state.engineers.read) {
            // SetStaff keeps the number between the byte read and MostStaff, so the cast to one
            // byte loses nothing.
            image[BaseStores::EngineersAt(base)] = static_cast<std::uint8_t>(state.engineers.now);
            written = true;
        }
        if (state.scientists.now != state.scientists.read) {
            image[BaseStores::ScientistsAt(base)] = static_cast<std::uint8_t>(state.scientists.now);
            written = true;
        }
    }
    return written;
}

int StoresModel::rowCount(const QModelIndex& parent) const
{
    // Without a base there are no rows, and through this count data and setData then turn down
    // every index.
    return parent.isValid() || m_inUse.empty() ? 0 : static_cast<int>(BaseStores::OfferedItems().size());
}

int StoresModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant StoresModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const BaseStores::Item& item = BaseStores::OfferedItems()[static_cast<std::size_t>(index.row())];
    if (index.column() == ItemColumn) {
        // Under the edit role too, which the table sorts by; the name itself is never edited.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromLatin1(item.name);
        return {};
    }
    if (index.column() != CountColumn)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // Rows follow OfferedItems while counts are stored by slot, so the item's slot is the index,
    // not the row.
    case Qt::EditRole: return Current().counts[static_cast<std::size_t>(item.slot)];
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case CellEditing::EditingRole:
        return QVariant::fromValue(CellEditing::Number(BaseStores::LeastCount, BaseStores::MostCount));
    default: return {};
    }
}

QVariant StoresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == CellEditing::WidestRole) {
        // These texts span the signed 16-bit range, more than the editor accepts, so a column
        // sized by them has room for a negative count too.
        if (section == CountColumn)
            return QStringList{QStringLiteral("-32768"), QStringLiteral("32767")};
        QStringList names;
        if (section == ItemColumn) {
            for (const BaseStores::Item& item : BaseStores::OfferedItems())
                names.append(QString::fromLatin1(item.name));
        }
        return names;
    }
    if (orientation == Qt::Horizontal && role == CellEditing::EditingRole)
        return QVariant::fromValue(section == CountColumn
                                       ? CellEditing::Number(BaseStores::LeastCount, BaseStores::MostCount)
                                       : CellEditing());
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == ItemColumn)
        return QStringLiteral("Item");
    if (section == CountColumn)
        return QStringLiteral("Count");
    return {};
}

Qt::ItemFlags StoresModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CountColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool StoresModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != CountColumn || index.row() < 0
        || index.row() >= rowCount())
        return false;
    bool ok = false;
    // Text that is no number, or one too large for an int, clears ok; the range check deals with
    // the rest.
    const int count = value.toInt(&ok);
    if (!ok || count < BaseStores::LeastCount || count > BaseStores::MostCount)
        return false;
    Current().counts[static_cast<std::size_t>(SlotOfRow(index.row()))] = count;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

