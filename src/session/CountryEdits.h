#pragma once

#include "formats/DiplomFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Prompter;
struct SavedGameFile;

// The edits behind the diplomacy window's 48 value buttons. Both work on the
// working image of diplom.dat in place; the window's OK and Cancel decide what
// stays.

// The largest funding or change the editor stores, either way, in $k.
inline constexpr int AmountLimit = 28671;

// Asks for a funding or change amount and stores it, high byte at highAt and
// low byte at lowAt. Every accepted entry, also one equal to the current value,
// sets diplom.dat's changed flag; the caller then enables Save at once.
// Returns whether an entry was accepted (false: the user cancelled).
[[nodiscard]] bool AskAmount(SavedGameFile& diplom, std::size_t highAt, std::size_t lowAt, Prompter& prompter);

enum class StatusEdit {
    Cancelled, // nothing changed
    Set,       // the status byte was written
    Cleared,   // an entry of exactly 0: status, funding and change all zero
};

// Asks for a country's new status, 0 to 3. Neither sets the changed flag nor
// asks for Save: the window's OK does that.
[[nodiscard]] StatusEdit EditStatus(SavedGameFile& diplom, const DiplomFile::Country& country, Prompter& prompter);

// What the diplomacy window keeps while it is open: the snapshot of diplom.dat's
// working image taken when it opened, and what its OK and Cancel do to the file.
class DiplomacyEdit {
public:
    explicit DiplomacyEdit(SavedGameFile& diplom);

    // OK: the edits stay and diplom.dat is marked changed, with an edit or
    // without; the caller then enables Save.
    void Accept();
    // Cancel: every edit since the opening is undone. The changed flag stays as
    // it is, so an amount accepted meanwhile is still saved (with the old bytes).
    void Discard();

private:
    SavedGameFile& m_diplom;
    const std::vector<std::uint8_t> m_snapshot;
};
