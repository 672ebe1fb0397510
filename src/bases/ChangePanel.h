#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The two lists of the facility change panel, filled once at start-up.
namespace ChangePanel {

struct ListEntry {
    QString text;
    std::uint8_t value; // the byte that Apply writes
};

// The 21 facility entries: codes 0x00 to 0x13, then "Empty" (0xFF).
[[nodiscard]] const std::vector<ListEntry>& FacilityEntries();

// The 48 days entries: "0 Days", "1 Day", "2 Days" to "46 Days", "255 Days".
[[nodiscard]] const std::vector<ListEntry>& DaysEntries();

} // namespace ChangePanel
