/*
 * Turns raw bytes of base.dat and the diplomacy file into phrases for a screen reader. Cell
 * places, facility names and days texts are kept in tables built on first use, and CellName only
 * joins one entry from each. The base and country names are put together on each call from what
 * the format classes decode.
 */
#include "session/SpokenNames.h"

#include "common/TextTable.h"
#include "formats/BaseFile.h"
#include "formats/DiplomFile.h"

#include <QStringBuilder>

#include <array>

namespace Spoken {

namespace {

// Made once: the grid's names are all joined again after every change.
const std::array<QString, BaseFile::CellCount>& CellPlaces()
{
    // Six cells make a row and both numbers are spoken from 1: cell 10 gives 10 / 6 + 1 = 2 and 10
    // % 6 + 1 = 5, so "Row 2, column 5".
    static const auto places = TextTable<BaseFile::CellCount>([](std::size_t cell) {
        return QStringLiteral("Row %1, column %2").arg(cell / 6 + 1).arg(cell % 6 + 1);
    });
    return places;
}

const std::array<QString, 256>& FacilityNames()
{
    // With an entry for each of the 256 byte values, a code read from a file can index the table
    // without a range check.
    static const auto names = TextTable<256>([](std::size_t code) {
        const QString name = BaseFile::FacilityName(static_cast<std::uint8_t>(code)).replace(u'\n', u' ');
        return name.isEmpty() ? QStringLiteral("unknown facility") : name;
    });
    return names;
}

// The days as a screen reader says them, where the button shows them at all.
const std::array<QString, 256>& SpokenDays()
{
    // Each text brings its own leading comma, so CellName can append it unconditionally; a byte
    // that shows no days adds nothing.
    static const auto texts = TextTable<256>([](std::size_t days) -> QString {
        if (BaseFile::DaysText(static_cast<std::uint8_t>(days)).isEmpty())
            return {};
        return days == 1 ? QStringLiteral(", 1 day") : QStringLiteral(", %1 days").arg(days);
    });
    return texts;
}

} // namespace

QString CellPlace(int cell)
{
    return CellPlaces()[static_cast<std::size_t>(cell)];
}

QString FacilityName(std::uint8_t code)
{
    return FacilityNames()[code];
}

// The cell is not checked here: it must be 0 to 35, and the image must reach the cell's two bytes.
QString CellName(std::span<const std::uint8_t> base, int baseNumber, int cell)
{
    return CellPlaces()[static_cast<std::size_t>(cell)] % QLatin1String(": ")
        % FacilityNames()[base[BaseFile::FacilityAt(baseNumber, cell)]]
        % SpokenDays()[base[BaseFile::DaysAt(baseNumber, cell)]];
}

QString ShowBaseText(int baseNumber)
{
    return QStringLiteral("Show Base %1").arg(baseNumber);
}

QString BaseButtonName(std::span<const std::uint8_t> base, int baseNumber)
{
    QString name = BaseFile::BaseName(base, baseNumber);
    // Whether the record is in use is asked only when the name is empty.
    if (name.isEmpty())
        name = BaseFile::RecordInUse(base, baseNumber) ? QStringLiteral("no name") : QStringLiteral("not in use");
    return ShowBaseText(baseNumber) + QStringLiteral(": ") + name;
}

QString CountryValueName(std::span<const std::uint8_t> diplom, int row, CountryField field)
{
    const DiplomFile::Country& country = DiplomFile::Countries[static_cast<std::size_t>(row)];
    switch (field) {
    case CountryField::Status:
        return CountryName(row) + QStringLiteral(" status ") + DiplomFile::StatusCaption(diplom, country);
    case CountryField::Funding:
        return CountryName(row) + QStringLiteral(" funding ")
               + DiplomFile::AmountCaption(diplom, country.fundingHigh, country.fundingLow);
    case CountryField::Change:
        return CountryName(row) + QStringLiteral(" change ")
               + DiplomFile::AmountCaption(diplom, country.changeHigh, country.changeLow);
    }
    return {};
}

} // namespace Spoken
