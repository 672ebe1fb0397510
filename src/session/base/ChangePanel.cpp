/*
 * Holds the state and texts of the facility panel apart from its window. Open copies a cell's two
 * bytes into an OpenCell, the picks change only that copy, and Apply writes it to the store. Both
 * lists are built on first use and then shared, and a pick's index refers to their order.
 */
#include "session/base/ChangePanel.h"

#include "formats/BaseFile.h"
#include "session/SpokenNames.h"
#include "store/FileStore.h"

namespace ChangePanel {

namespace {

constexpr std::uint8_t FacilityCodes = 0x14;
constexpr std::uint8_t EmptyDays = 255;

} // namespace

const std::vector<ListEntry>& FacilityEntries()
{
    // The grid texts on one line each, a blank where a grid text breaks.
    static const std::vector<ListEntry> entries = [] {
        std::vector<ListEntry> list;
        for (std::uint8_t code = 0; code < FacilityCodes; ++code)
            list.push_back({BaseFile::FacilityName(code).replace(u'\n', u' '), code});
        // Empty is added by itself because its code, 0xFF, does not follow on from the others; it
        // stands at index 20.
        list.push_back({BaseFile::FacilityName(BaseFile::EmptyCode), BaseFile::EmptyCode});
        return list;
    }();
    return entries;
}

const std::vector<ListEntry>& DaysEntries()
{
    static const std::vector<ListEntry> entries = [] {
        std::vector<ListEntry> list;
        list.push_back({QStringLiteral("0 Days"), 0});
        list.push_back({QStringLiteral("1 Day"), 1});
        for (int n = 2; n <= 46; ++n)
            list.push_back({QStringLiteral("%1 Days").arg(n), static_cast<std::uint8_t>(n)});
        list.push_back({QStringLiteral("255 Days"), EmptyDays});
        return list;
    }();
    return entries;
}

// The offsets are worked out once and kept, so Apply needs neither the base number nor the cell.
OpenCell Open(std::span<const std::uint8_t> base, int baseNumber, int cell)
{
    OpenCell open;
    open.facilityAt = BaseFile::FacilityAt(baseNumber, cell);
    open.daysAt = BaseFile::DaysAt(baseNumber, cell);
    open.pendingFacility = base[open.facilityAt];
    open.pendingDays = base[open.daysAt];
    return open;
}

int FacilityEntryOf(std::uint8_t code)
{
    const auto& entries = FacilityEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].value == code)
            return static_cast<int>(i);
    }
    return -1;
}

// The search goes by text, not value, so a byte without an entry of its own still finds one: 100
// is shown as "0 Days" and gives index 0, while 255 gives 47.
int DaysEntryOf(std::uint8_t days)
{
    const QString shown = DaysListText(days);
    const auto& entries = DaysEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == shown)
            return static_cast<int>(i);
    }
    return -1;
}

// The index is not checked, so the -1 that FacilityEntryOf can return must not be passed on as a
// pick.
void PickFacility(OpenCell& cell, std::size_t entry)
{
    cell.pendingFacility = FacilityEntries()[entry].value;
}

void PickDays(OpenCell& cell, std::size_t entry)
{
    cell.pendingDays = DaysEntries()[entry].value;
}

QString FacilityText(std::uint8_t code)
{
    return BaseFile::FacilityName(code).remove(u'\n');
}

QString DaysListText(std::uint8_t days)
{
    // 255 has to be caught first, or it would fall through to "0 Days" like other bytes without a
    // days text.
    if (days == EmptyDays)
        return QStringLiteral("255 Days");
    const QString text = BaseFile::DaysText(days).remove(u'\n');
    return text.isEmpty() ? QStringLiteral("0 Days") : text;
}

QString PanelAccessibleName(int cell, std::uint8_t code)
{
    // The place is lowered because it now stands inside the phrase: "Row 2" becomes "row 2".
    return QStringLiteral("Change ") + Spoken::CellPlace(cell).toLower() + QStringLiteral(": ")
           + Spoken::FacilityName(code);
}

void Apply(FileStore& store, OpenCell& cell)
{
    SavedGameFile& base = store.File(FileId::Base);
    // This changes the caller's cell too. If the same cell is then given a laboratory, its days
    // stay 255 until other days are picked.
    if (cell.pendingFacility == BaseFile::EmptyCode)
        cell.pendingDays = EmptyDays;
    base.working[cell.facilityAt] = cell.pendingFacility;
    base.working[cell.daysAt] = cell.pendingDays;
    store.MarkChanged(FileId::Base);
}

} // namespace ChangePanel
