#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FileStore;

// The facility change panel: its two lists, filled once at start-up, and what
// it keeps and writes for the one cell it is open on.
namespace ChangePanel {

struct ListEntry {
    QString text;
    std::uint8_t value; // the byte that Apply writes
};

// The 21 facility entries: codes 0x00 to 0x13, then "Empty" (0xFF).
[[nodiscard]] const std::vector<ListEntry>& FacilityEntries();

// The 48 days entries: "0 Days", "1 Day", "2 Days" to "46 Days", "255 Days".
[[nodiscard]] const std::vector<ListEntry>& DaysEntries();

// The cell the panel is open on: where its two bytes lie in base.dat, fixed
// when the cell was clicked, and the two bytes that Apply will write.
struct OpenCell {
    std::size_t facilityAt = 0;
    std::size_t daysAt = 0;
    std::uint8_t pendingFacility = 0;
    std::uint8_t pendingDays = 0;
};

// Opens on a cell of a base: the pending values are the cell's own bytes.
[[nodiscard]] OpenCell Open(std::span<const std::uint8_t> base, int baseNumber, int cell);

// The entry each list stands on when the panel opens on a cell, the one that
// Up and Down move from: the facility entry of the cell's code (-1 for a code
// that has none), and the days entry whose text the panel shows. Standing on
// them is no pick.
[[nodiscard]] int FacilityEntryOf(std::uint8_t code);
[[nodiscard]] int DaysEntryOf(std::uint8_t days);

// A pick of entry `entry` of the facility list (FacilityEntries) or of the days
// list (DaysEntries) sets the pending value to the entry's value.
void PickFacility(OpenCell& cell, std::size_t entry);
void PickDays(OpenCell& cell, std::size_t entry);

// The panel's caption and facility text for a code: its grid text with the
// line break taken out, so the two lines run together.
[[nodiscard]] QString FacilityText(std::uint8_t code);

// The days text the panel opens with: "255 Days" for 255, "1 Day" to
// "46 Days", and "0 Days" for every other byte.
[[nodiscard]] QString DaysListText(std::uint8_t days);

// What a screen reader says for the open panel: the cell it changes and the
// facility the cell holds, "Change row 2, column 5: Laboratory".
[[nodiscard]] QString PanelAccessibleName(int cell, std::uint8_t code);

// Writes the pending bytes into base.dat's working image and marks it changed,
// even when they are the bytes the cell held; an Empty cell gets 255 days.
void Apply(FileStore& store, OpenCell& cell);

} // namespace ChangePanel
