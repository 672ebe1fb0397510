/*
 * Turns the id of a slot's file into its constant table row and the row's names into Qt strings;
 * the message functions fill names and sizes into fixed texts and leave showing them to the
 * caller. The id's numeric value is the row's position, so nothing is searched or range-checked.
 */
#include "store/FileSet.h"

namespace FileSet {

namespace {

// Rows stand in the order of FileId, because Of indexes by the id's value and never compares the
// row's own id: FileId::Up is 6, so row 6 must be up.dat.
constexpr std::array<Entry, FileCount> Entries = {{
    {FileId::Base, "base.dat", "BASE.BAK", true},
    {FileId::Liglob, "liglob.dat", "LIGLOB.BAK", true},
    {FileId::SaveInfo, "saveinfo.dat", "SAVEINFO.BAK", true},
    {FileId::Diplom, "diplom.dat", "DIPLOM.BAK", true},
    {FileId::Loc, "loc.dat", "", true},
    {FileId::Astore, "astore.dat", "", true},
    {FileId::Up, "up.dat", "UP.BAK", true},
    {FileId::Product, "product.dat", "PRODUCT.BAK", true},
    {FileId::Facil, "facil.dat", "FACIL.BAK", true},
    {FileId::Soldier, "soldier.dat", "SOLDIER.BAK", false},
    {FileId::Craft, "craft.dat", "CRAFT.BAK", false},
}};

} // namespace

std::size_t Index(FileId id)
{
    return static_cast<std::size_t>(id);
}

const Entry& Of(FileId id)
{
    return Entries[Index(id)];
}

QString Name(FileId id)
{
    return QString::fromLatin1(Of(id).name);
}

QString BackupName(FileId id)
{
    return QString::fromLatin1(Of(id).backupName);
}

QString NotFoundMessage(const QString& name)
{
    return QStringLiteral("File (%1) could not be found, make sure the program is in the X-Com directory.").arg(name);
}

QString EmptyFileMessage(const QString& name)
{
    return QStringLiteral("Empty file (%1)").arg(name);
}

QString BackupFailedMessage(const QString& backupName)
{
    return QStringLiteral("File (%1) could not be written, make sure the program is in the X-Com directory.").arg(backupName);
}

QString TooShortMessage(const QString& name, std::size_t length, std::size_t needed)
{
    // Each arg fills the lowest-numbered marker left, so the calls must follow the order %1, %2,
    // %3.
    return QStringLiteral("File (%1) is too short: %2 bytes, at least %3 needed.").arg(name).arg(length).arg(needed);
}

QString TooLongMessage(const QString& name, std::uint64_t length)
{
    return QStringLiteral("File (%1) is too long: %2 bytes, at most %3 allowed.").arg(name).arg(length).arg(MaxLength);
}

} // namespace FileSet
