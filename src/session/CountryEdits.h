#pragma once

#include "formats/DiplomFile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class FileStore;
class Prompter;
struct SavedGameFile;

// The edits behind the diplomacy window's 48 value buttons. Both work on the
// working image of diplom.dat in place; the window's OK and Cancel decide what
// stays.

// The sixteen countries of diplom.dat, one row each in the diplomacy window.
inline constexpr int CountryCount = DiplomFile::CountryCount;

// The three values of a row, in the order of the window's columns.
enum class CountryField { Status, Funding, Change };

// A country's name (rows 0 to 15, in file order) as its label shows it, without
// the colon: "South Africa".
[[nodiscard]] QString CountryName(int row);

// The largest funding or change the editor stores, either way, in $k.
inline constexpr int AmountLimit = 28671;

// Asks for a funding or change amount and stores it, high byte at highAt and
// low byte at lowAt, in diplom.dat's working image. Every accepted entry, also
// one equal to the current value, marks diplom.dat changed; the caller then
// enables Save at once. Returns whether an entry was accepted (false: the user cancelled).
[[nodiscard]] bool AskAmount(FileStore& store, std::size_t highAt, std::size_t lowAt, Prompter& prompter);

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
    explicit DiplomacyEdit(FileStore& store);

    // OK: the edits stay and diplom.dat is marked changed, with an edit or
    // without; the caller then enables Save.
    void Accept();
    // Cancel: every edit since the opening is undone. The changed flag stays as
    // it is, so an amount accepted meanwhile is still saved (with the old bytes).
    void Discard();

private:
    FileStore& m_store;
    const std::vector<std::uint8_t> m_snapshot;
};
