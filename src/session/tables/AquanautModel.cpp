/*
 * Serves the records in use of a soldier image as an editable Qt table. The constructor copies the
 * image and lists the record number of each row; data, setData and the bulk operations turn a row
 * into a record through that list and a column into a rank, armour, counter or stat, then read or
 * write the copy through SoldierFile. EditingOf decides how a column is edited, and the flags, the
 * editor description and setData all follow it. A write to the copy is followed by dataChanged, on
 * which views and RowOrder depend.
 */
#include "session/tables/AquanautModel.h"

#include "formats/BaseFile.h"
#include "formats/LocFile.h"

#include <array>

namespace {

using SoldierFile::Counter;
using SoldierFile::Stat;

// Indexed by column number, so the texts must stand in the order of Column, with the stats from
// FirstStatColumn on: index 7 is Time Units. An entry too few would still compile and leave a null
// pointer at the end.
constexpr std::array<const char*, AquanautModel::ColumnCount> Headers = {
    "Name", "Rank", "Base", "Armour", "Missions", "Kills", "Wound Days",
    "Time Units", "Stamina", "Health", "Bravery", "Reactions", "Firing Accuracy", "Throwing Accuracy",
    "Strength", "Melee Accuracy", "M.C. Strength", "M.C. Skill",
};

const QString NoBase = QStringLiteral("(none)");

bool IsStat(int column)
{
    return column >= AquanautModel::FirstStatColumn && column < AquanautModel::ColumnCount;
}

// Valid only for a column that passes IsStat: column 7, FirstStatColumn, gives the Stat of value
// 0, column 9 the one of value 2.
Stat StatOf(int column)
{
    return static_cast<Stat>(column - AquanautModel::FirstStatColumn);
}

bool IsCounter(int column)
{
    return column == AquanautModel::MissionsColumn || column == AquanautModel::KillsColumn
        || column == AquanautModel::WoundDaysColumn;
}

// Every column other than kills and wound days falls to Missions, so callers test IsCounter first.
Counter CounterOf(int column)
{
    switch (column) {
    case AquanautModel::KillsColumn: return Counter::Kills;
    case AquanautModel::WoundDaysColumn: return Counter::WoundDays;
    default: return Counter::Missions;
    }
}

// A whole number from an edit, however the editor handed it over.
bool ToNumber(const QVariant& value, int& number)
{
    bool ok = false;
    number = value.toInt(&ok);
    return ok;
}

} // namespace

AquanautModel::AquanautModel(std::span<const std::uint8_t> soldiers, std::span<const std::uint8_t> loc,
                             std::span<const std::uint8_t> base, QObject* parent)
    : QAbstractTableModel(parent)
    , m_image(soldiers.begin(), soldiers.end())
{
    // Rows skip unused records: with only records 0 and 3 in use, m_records is {0, 3} and row 1
    // shows record 3. m_baseNames grows in the same pass, so both lists share the row as index.
    for (int record = 0; record < SoldierFile::RecordCount; ++record) {
        if (!SoldierFile::InUse(m_image, record))
            continue;
        m_records.push_back(record);
        const auto baseRecord = LocFile::BaseRecord(loc, SoldierFile::BaseEntry(m_image, record));
        m_baseNames.append(baseRecord ? BaseFile::BaseName(base, *baseRecord + 1) : NoBase);
    }
}

int AquanautModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int AquanautModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AquanautModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int record = RecordOf(index.row());
    const int column = index.column();
    if (role == CellEditing::EditingRole)
        return QVariant::fromValue(CellEditingOf(column));
    if (role == Qt::TextAlignmentRole && EditingOf(column) == Editing::Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column) {
    case NameColumn: return SoldierFile::Name(m_image, record);
    case BaseColumn: return m_baseNames[index.row()];
    case RankColumn: {
        const int code = SoldierFile::Rank(m_image, record);
        return role == Qt::DisplayRole ? QVariant(SoldierFile::RankName(code)) : QVariant(code);
    }
    case ArmourColumn: {
        const int code = SoldierFile::Armour(m_image, record);
        return role == Qt::DisplayRole ? QVariant(SoldierFile::ArmourName(code)) : QVariant(code);
    }
    default: break;
    }
    // The named columns have returned by now, so what is no counter is a stat. Display and edit
    // roles give the same number.
    if (IsCounter(column))
        return SoldierFile::CounterValue(m_image, record, CounterOf(column));
    return SoldierFile::StatValue(m_image, record, StatOf(column));
}

QVariant AquanautModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromLatin1(Headers[static_cast<std::size_t>(section)]);
    if (orientation == Qt::Horizontal && role == CellEditing::WidestRole && section >= 0 && section < ColumnCount)
        return WidestTexts(section);
    if (orientation == Qt::Horizontal && role == CellEditing::EditingRole && section >= 0 && section < ColumnCount)
        return QVariant::fromValue(CellEditingOf(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags AquanautModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && EditingOf(index.column()) != Editing::None)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool AquanautModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    const int record = RecordOf(index.row());
    const int column = index.column();
    if (column == NameColumn) {
        // A value of another type is refused rather than converted, since toString would turn a
        // number such as 7 into the name "7".
        if (value.typeId() != QMetaType::QString)
            return false;
        const QString name = value.toString();
        if (!SoldierFile::NameAccepted(name))
            return false;
        if (name != SoldierFile::Name(m_image, record)) {
            SoldierFile::SetName(m_image, record, name);
            emit dataChanged(index, index);
        }
        return true;
    }
    int number = 0;
    if (EditingOf(column) == Editing::None || !ToNumber(value, number))
        return false;
    // Compared before the range checks, so a cell whose stored value lies outside its range
    // accepts that same value back: a counter of -5 re-entered as -5 returns true with nothing
    // written.
    if (number == data(index, Qt::EditRole).toInt())
        return true;
    if (column == RankColumn || column == ArmourColumn) {
        // The number is a list index, which doubles as the code: with six ranks, 0 to 5 pass and 6
        // is refused.
        if (number < 0 || number >= ListEntries(column).size())
            return false;
        if (column == RankColumn)
            SoldierFile::SetRank(m_image, record, number);
        else
            SoldierFile::SetArmour(m_image, record, number);
    } else if (IsCounter(column)) {
        if (number < 0 || number > SoldierFile::CounterMost)
            return false;
        SoldierFile::SetCounter(m_image, record, CounterOf(column), number);
    } else {
        if (!SoldierFile::StatAccepted(StatOf(column), number))
            return false;
        SoldierFile::SetStat(m_image, record, StatOf(column), number);
    }
    emit dataChanged(index, index);
    return true;
}

QStringList AquanautModel::WidestTexts(int column) const
{
    switch (column) {
    case NameColumn: {
        QStringList names;
        for (int record : m_records)
            names.append(SoldierFile::Name(m_image, record));
        return names;
    }
    case BaseColumn: {
        QStringList bases = m_baseNames;
        bases.append(NoBase);
        bases.removeDuplicates();
        return bases;
    }
    case RankColumn:
    case ArmourColumn: return ListEntries(column);
    default: break;
    }
    // The least signed 16-bit value has a sign and five digits, one character more than 32767.
    if (IsCounter(column))
        return {QStringLiteral("-32768")};
    // A stat is the sum of two bytes, bravery 110 - 10 b + 10 i, an M.C. stat one byte.
    const SoldierFile::StatEntry& entry = SoldierFile::Of(StatOf(column));
    // The extremes of that formula: b = 255 with i = 0 gives 110 - 2550 = -2440, and b = 0 with i
    // = 255 gives 110 + 2550 = 2660. Both are returned, as the font decides which is drawn wider.
    if (entry.stat == Stat::Bravery)
        return {QStringLiteral("-2440"), QStringLiteral("2660")};
    return {entry.improvementOffset ? QStringLiteral("510") : QStringLiteral("255")};
}

CellEditing AquanautModel::CellEditingOf(int column)
{
    switch (EditingOf(column)) {
    case Editing::None: break;
    case Editing::Text:
        return CellEditing::Text(SoldierFile::NameMostCharacters, CellEditing::Characters::PrintableAscii);
    case Editing::List: return CellEditing::List(ListEntries(column));
    case Editing::Number: {
        const NumberRange range = RangeOf(column);
        return CellEditing::Number(range.least, range.most, range.step);
    }
    }
    return {};
}

AquanautModel::Editing AquanautModel::EditingOf(int column)
{
    switch (column) {
    case NameColumn: return Editing::Text;
    case BaseColumn: return Editing::None;
    case RankColumn:
    case ArmourColumn: return Editing::List;
    default: return column >= 0 && column < ColumnCount ? Editing::Number : Editing::None;
    }
}

// An entry's position is its code, which setData and CellEditing::Read rely on when they take an
// index as the value. Other columns get an empty list.
QStringList AquanautModel::ListEntries(int column)
{
    QStringList entries;
    if (column == RankColumn) {
        for (int code = 0; code < SoldierFile::RankCount; ++code)
            entries.append(SoldierFile::RankName(code));
    } else if (column == ArmourColumn) {
        for (int code = 0; code < SoldierFile::ArmourCount; ++code)
            entries.append(SoldierFile::ArmourName(code));
    }
    return entries;
}

AquanautModel::NumberRange AquanautModel::RangeOf(int column)
{
    if (IsStat(column)) {
        const SoldierFile::StatEntry& entry = SoldierFile::Of(StatOf(column));
        return {entry.least, entry.most, entry.step};
    }
    return {0, SoldierFile::CounterMost, 1};
}

void AquanautModel::HealAll()
{
    for (int row = 0; row < rowCount(); ++row) {
        const int record = RecordOf(row);
        // Rows already at 0 send no signal, which spares RowOrder a new sort for each of them when
        // wound days are the sorted column.
        if (SoldierFile::CounterValue(m_image, record, Counter::WoundDays) == 0)
            continue;
        SoldierFile::SetCounter(m_image, record, Counter::WoundDays, 0);
        const QModelIndex cell = index(row, WoundDaysColumn);
        emit dataChanged(cell, cell);
    }
}

void AquanautModel::TrainToCaps(const std::vector<int>& rows)
{
    // These are rows of this model; a row number from a sorted or filtered RowOrder must go
    // through SourceRow first. Numbers out of range are skipped.
    for (int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        const int record = RecordOf(row);
        for (int s = 0; s < SoldierFile::StatCount; ++s) {
            const auto stat = static_cast<Stat>(s);
            const int cap = SoldierFile::Of(stat).cap;
            // A stat above its cap is left alone: with a cap of 80, 75 becomes 80 and 90 stays 90.
            if (SoldierFile::StatValue(m_image, record, stat) < cap)
                SoldierFile::SetStat(m_image, record, stat, cap);
        }
        emit dataChanged(index(row, FirstStatColumn), index(row, ColumnCount - 1));
    }
}
