/*
 * Builds a table of subs from three files and lets damage, fuel and ammo be edited in a private
 * copy of the first. The constructor settles each row's name, base and failure text once; the
 * other cells are read from m_image whenever asked for. An edit passes through setData, which
 * consults Editable and Most and then calls Write, ReadyWhenServiced and RowChanged in that order.
 * Service shares Write for many rows but sets the status by a broader rule. Both go through
 * Recognised before writing, so a row with a failure text keeps its bytes.
 */
#include "session/tables/SubsModel.h"

#include "formats/BaseFile.h"
#include "formats/CraftFile.h"
#include "formats/LocFile.h"

#include <algorithm>
#include <array>

namespace {

using CraftFile::Side;

// Indexed by column number, so the order must follow SubsModel::Column.
constexpr std::array<const char*, SubsModel::ColumnCount> Headers = {
    "Sub", "Base", "Where", "Status", "Damage", "Fuel", "Left weapon", "Left ammo", "Right weapon", "Right ammo",
};

const QString NoneText = QStringLiteral("(none)");

bool IsNumberColumn(int column)
{
    return column == SubsModel::DamageColumn || column == SubsModel::FuelColumn
        || column == SubsModel::LeftAmmoColumn || column == SubsModel::RightAmmoColumn;
}

// Every column that is not a left one counts as right, so only weapon and ammo columns may be
// passed.
Side SideOf(int column)
{
    return column == SubsModel::LeftAmmoColumn || column == SubsModel::LeftWeaponColumn ? Side::Left : Side::Right;
}

// The most a number column's cells take on any sub: of every type's fuel or
// damage, or of every weapon's ammo.
int ColumnMost(int column)
{
    int most = 0;
    if (column == SubsModel::LeftAmmoColumn || column == SubsModel::RightAmmoColumn) {
        for (int code = 0; code < CraftFile::WeaponCount; ++code)
            most = std::max(most, CraftFile::WeaponOf(code)->mostAmmo);
        return most;
    }
    for (int code = 0; code < CraftFile::SubTypeCount; ++code) {
        const CraftFile::SubType& type = *CraftFile::SubTypeOf(code);
        most = std::max(most, column == SubsModel::DamageColumn ? type.mostDamage : type.mostFuel);
    }
    return most;
}

// A negative most means that no limit is known: 12 with 50 gives "12 / 50", 12 with -1 gives just
// "12".
QString OutOf(int value, int most)
{
    return most < 0 ? QString::number(value) : QStringLiteral("%1 / %2").arg(value).arg(most);
}

// The start of the next record is the end of this one, so a record cut off by the end of the image
// does not count as in the file.
bool InFile(std::span<const std::uint8_t> craft, int record)
{
    return record >= 0 && record < CraftFile::RecordCount && CraftFile::RecordOffset(record + 1) <= craft.size();
}

} // namespace

// Only craft is copied; loc and base are used during construction alone, so later changes to them
// do not reach the rows.
SubsModel::SubsModel(std::span<const std::uint8_t> craft, std::span<const std::uint8_t> loc,
                     std::span<const std::uint8_t> base, QObject* parent)
    : QAbstractTableModel(parent)
    , m_image(craft.begin(), craft.end())
{
    for (int entry = 0; entry < LocFile::EntryCount; ++entry) {
        const std::optional<CraftFile::SubEntry> sub = CraftFile::SubAt(loc, entry);
        if (!sub)
            continue;
        // The base name starts as "(none)" and stays so when the home entry of a readable record
        // leads to no base.
        SubRow row{entry, sub->record, {}, NoneText, CraftFile::Failure(m_image, loc, entry)};
        if (InFile(m_image, sub->record)) {
            row.name = CraftFile::SubName(CraftFile::Type(m_image, sub->record), sub->displayNumber);
            const int home = CraftFile::HomeEntry(m_image, sub->record);
            // BaseRecord counts from 0 and BaseName from 1, hence the + 1.
            if (const auto baseRecord = LocFile::BaseRecord(loc, static_cast<unsigned>(home)))
                row.baseName = BaseFile::BaseName(base, *baseRecord + 1);
        } else {
            // Without a readable record the type is unknown, so the name is made from the display
            // number alone, and the base is left blank rather than "(none)".
            row.name = QStringLiteral("Sub-%1").arg(sub->displayNumber);
            row.baseName.clear();
        }
        m_rows.push_back(std::move(row));
    }
}

// The texts are samples for measuring column widths, not values from the rows, so the widths do
// not depend on the subs loaded.
QStringList SubsModel::WidestTexts(int column)
{
    QStringList texts;
    switch (column) {
    case SubColumn:
        // The number 99 gives every type name a two-digit display number.
        for (int code = 0; code < CraftFile::SubTypeCount; ++code)
            texts.append(CraftFile::SubName(code, 99));
        break;
    // A name of full length made of the letter n stands in for the base names.
    case BaseColumn: texts.append(QString(static_cast<qsizetype>(BaseFile::NameLength), u'n')); break;
    case WhereColumn: texts = QStringList{QStringLiteral("At base"), QStringLiteral("Under way")}; break;
    case StatusColumn:
        for (int code = 0; code < CraftFile::StatusCount; ++code)
            texts.append(CraftFile::StatusName(code));
        break;
    case DamageColumn:
    // Same shape as OutOf gives, with four digits on both sides; the ammo columns below allow
    // three.
    case FuelColumn: texts.append(QStringLiteral("8888 / 8888")); break;
    case LeftWeaponColumn:
    case RightWeaponColumn:
        for (int code = 0; code < CraftFile::WeaponCount; ++code)
            texts.append(QLatin1String(CraftFile::WeaponOf(code)->name));
        break;
    case LeftAmmoColumn:
    case RightAmmoColumn: texts.append(QStringLiteral("888 / 888")); break;
    default: break;
    }
    return texts;
}

int SubsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SubsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The range is tested before Row, which does no check of its own, so callers may pass any number.
bool SubsModel::Recognised(int row) const
{
    return row >= 0 && row < rowCount() && !Row(row).failure;
}

QString SubsModel::NotRecognisedLine(int row) const
{
    if (row < 0 || row >= rowCount() || !Row(row).failure)
        return {};
    // Both texts go in with one arg call, so a percent sign in the name is not taken for the
    // second place marker.
    return QStringLiteral("%1 is not recognised: %2; it is left as it is.").arg(Row(row).name, *Row(row).failure);
}

QStringList SubsModel::NotRecognisedLines() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        if (!Recognised(row))
            lines.append(NotRecognisedLine(row));
    }
    return lines;
}

// Damage and fuel can be edited in any recognised row, ammo only where a weapon is fitted.
// Recognised is asked first, so the weapon code of a row that failed its checks is not read here.
bool SubsModel::Editable(int row, int column) const
{
    if (!Recognised(row) || !IsNumberColumn(column))
        return false;
    return column == DamageColumn || column == FuelColumn
        || CraftFile::WeaponCode(m_image, RecordOf(row), SideOf(column)) != CraftFile::NoWeapon;
}

// Gives -1 when the type or weapon code has no table entry. OutOf then shows the bare value, and
// setData can accept no number, as none is both at least 0 and at most -1.
int SubsModel::Most(int row, int column) const
{
    const int record = RecordOf(row);
    if (column == DamageColumn || column == FuelColumn) {
        const CraftFile::SubType* type = CraftFile::SubTypeOf(CraftFile::Type(m_image, record));
        if (type == nullptr)
            return -1;
        return column == DamageColumn ? type->mostDamage : type->mostFuel;
    }
    const CraftFile::Weapon* weapon = CraftFile::WeaponOf(CraftFile::WeaponCode(m_image, record, SideOf(column)));
    return weapon != nullptr ? weapon->mostAmmo : -1;
}

// Only for number columns: whatever is not damage or fuel is read as ammo.
int SubsModel::Value(int row, int column) const
{
    const int record = RecordOf(row);
    switch (column) {
    case DamageColumn: return CraftFile::Damage(m_image, record);
    case FuelColumn: return CraftFile::Fuel(m_image, record);
    default: return CraftFile::Ammo(m_image, record, SideOf(column));
    }
}

QString SubsModel::Text(int row, int column) const
{
    const SubRow& sub = Row(row);
    // Name and base were settled at construction, so they can be shown even for a record outside
    // the file; all other cells are blank there.
    if (column == SubColumn)
        return sub.name;
    if (column == BaseColumn)
        return sub.baseName;
    if (!InFile(m_image, sub.record))
        return {};
    switch (column) {
    case WhereColumn: {
        const int where = CraftFile::Where(m_image, sub.record);
        if (where == CraftFile::AtBase)
            return QStringLiteral("At base");
        if (where == CraftFile::UnderWay)
            return QStringLiteral("Under way");
        // A code with no known meaning is shown as its number in brackets, as is an unknown weapon
        // code below.
        return QStringLiteral("(%1)").arg(where);
    }
    case StatusColumn: return CraftFile::StatusName(CraftFile::StatusCode(m_image, sub.record));
    case LeftWeaponColumn:
    case RightWeaponColumn: {
        const int code = CraftFile::WeaponCode(m_image, sub.record, SideOf(column));
        if (code == CraftFile::NoWeapon)
            return NoneText;
        const CraftFile::Weapon* weapon = CraftFile::WeaponOf(code);
        return weapon != nullptr ? QLatin1String(weapon->name) : QStringLiteral("(%1)").arg(code);
    }
    case LeftAmmoColumn:
    case RightAmmoColumn:
        // An empty slot shows nothing while it holds no ammo, as it should.
        if (CraftFile::WeaponCode(m_image, sub.record, SideOf(column)) == CraftFile::NoWeapon
            && Value(row, column) == 0)
            return {};
        return OutOf(Value(row, column), Most(row, column));
    default: return OutOf(Value(row, column), Most(row, column));
    }
}

QVariant SubsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const int row = index.row();
    const int column = index.column();
    // False for a record outside the file, so that the edit role falls back to the blank text
    // instead of reading past the image.
    const bool number = IsNumberColumn(column) && InFile(m_image, RecordOf(row));
    switch (role) {
    case Qt::DisplayRole: return Text(row, column);
    // A screen reader reads an empty cell (the ammo of an empty slot) as none.
    case Qt::AccessibleTextRole: {
        const QString text = Text(row, column);
        return text.isEmpty() ? NoneText : text;
    }
    case Qt::EditRole:
        // A bare number rather than "9 / 50" lets sorting by this role put 9 before 10.
        return number ? QVariant(Value(row, column)) : QVariant(Text(row, column));
    case CellEditing::EditingRole:
        // Most is asked only for an editable cell; the others get a default CellEditing.
        return QVariant::fromValue(Editable(row, column) ? CellEditing::Number(0, Most(row, column)) : CellEditing());
    case Qt::ToolTipRole: return Row(row).failure ? QVariant(NotRecognisedLine(row)) : QVariant();
    case Qt::TextAlignmentRole:
        if (IsNumberColumn(column))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant SubsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return QString::fromLatin1(Headers[static_cast<std::size_t>(section)]);
    case CellEditing::WidestRole: return WidestTexts(section);
    case CellEditing::EditingRole:
        return QVariant::fromValue(IsNumberColumn(section) ? CellEditing::Number(0, ColumnMost(section))
                                                           : CellEditing());
    default: return QAbstractTableModel::headerData(section, orientation, role);
    }
}

// A row not recognised is shown disabled: it can be neither chosen nor edited.
Qt::ItemFlags SubsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // Leaving out Qt::ItemIsEnabled and Qt::ItemIsSelectable is what disables the row.
    if (!Recognised(index.row()))
        return Qt::ItemNeverHasChildren;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (Editable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SubsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    const int row = index.row();
    const int column = index.column();
    if (!Editable(row, column) || !value.canConvert<int>())
        return false;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0 || number > Most(row, column))
        return false;
    // Entering the value already held counts as accepted, but it skips the status check as well,
    // so it does not turn a waiting sub Ready.
    if (number == Value(row, column))
        return true;
    // The order matters: ReadyWhenServiced reads the image, so the new value must be in it, and
    // views are told only once the status is settled.
    Write(row, column, number);
    ReadyWhenServiced(row);
    RowChanged(row);
    return true;
}

void SubsModel::Write(int row, int column, int value)
{
    const int record = RecordOf(row);
    switch (column) {
    case DamageColumn: CraftFile::SetDamage(m_image, record, value); break;
    case FuelColumn: CraftFile::SetFuel(m_image, record, value); break;
    default: CraftFile::SetAmmo(m_image, record, SideOf(column), value); break;
    }
}

// Takes a sub out of Repairs, Refuelling or Rearming once nothing is left to do; any other status,
// or a sub away from base, is left alone. Take a Refuelling sub with damage 0, full fuel, left
// ammo 3 of 6 and no right weapon: it keeps its status until the left ammo is set to 6, and then
// becomes Ready.
void SubsModel::ReadyWhenServiced(int row)
{
    const int record = RecordOf(row);
    const int status = CraftFile::StatusCode(m_image, record);
    if (CraftFile::Where(m_image, record) != CraftFile::AtBase
        || (status != static_cast<int>(CraftFile::Status::Repairs)
            && status != static_cast<int>(CraftFile::Status::Refuelling)
            && status != static_cast<int>(CraftFile::Status::Rearming)))
        return;
    for (int column : {DamageColumn, FuelColumn, LeftAmmoColumn, RightAmmoColumn}) {
        const int wanted = column == DamageColumn ? 0 : Most(row, column);
        // An ammo cell that is not editable belongs to an empty slot and must not hold the sub
        // back.
        if ((column == DamageColumn || Editable(row, column)) && Value(row, column) != wanted)
            return;
    }
    CraftFile::SetStatus(m_image, record, CraftFile::Status::Ready);
}

// A row listed twice does no harm, since the second pass finds nothing left to write. Unlike
// ReadyWhenServiced, this turns any other status Ready for a sub at its base; a sub elsewhere is
// filled up and repaired but keeps its status.
void SubsModel::Service(const std::vector<int>& rows)
{
    for (int row : rows) {
        if (!Recognised(row))
            continue;
        for (int column : {DamageColumn, FuelColumn, LeftAmmoColumn, RightAmmoColumn}) {
            const int wanted = column == DamageColumn ? 0 : Most(row, column);
            if (Editable(row, column) && Value(row, column) != wanted)
                Write(row, column, wanted);
        }
        const int record = RecordOf(row);
        if (CraftFile::Where(m_image, record) == CraftFile::AtBase
            && CraftFile::StatusCode(m_image, record) != static_cast<int>(CraftFile::Status::Ready))
            CraftFile::SetStatus(m_image, record, CraftFile::Status::Ready);
        // Sent even when the row was already serviced; views merely redraw it.
        RowChanged(row);
    }
}

// Passes every row number and leaves it to Service to skip those not recognised.
void SubsModel::ServiceAll()
{
    std::vector<int> rows(m_rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = static_cast<int>(row);
    Service(rows);
}

// The whole row is announced, because an edit in one column can change the status in another.
// Giving no roles tells views that all of them may have changed.
void SubsModel::RowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}
