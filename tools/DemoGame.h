#pragma once

#include "store/FileSet.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Builds saved-game slots in code from the game's formats: the demo game that
// the editor is tried on, and the fixtures of the tests.
namespace DemoGame {

using Image = std::vector<std::uint8_t>;

// The eleven files of one slot, indexed by FileSet::Index.
struct Slot {
    std::array<Image, FileCount> files;
    Image& operator[](FileId id) { return files[FileSet::Index(id)]; }
    const Image& operator[](FileId id) const { return files[FileSet::Index(id)]; }
};

// How the names on disk are written: as the game writes them, or as the editor names them.
enum class NameCase { Upper, Lower };

// A realistic slot; variants 1 to 3 differ in bases, money, name and date.
[[nodiscard]] Slot MakeSlot(int variant);

// Writes a slot's files into gameDir/game_N (or GAME_N/BASE.DAT ...). Files
// whose image is empty are not written at all.
[[nodiscard]] bool WriteSlot(const QString& gameDir, int slot, const Slot& files, NameCase nameCase);

// The path a slot's file was written to by WriteSlot.
[[nodiscard]] QString WrittenPath(const QString& gameDir, int slot, FileId id, NameCase nameCase);

// The demo game: slots 1 and 3 in the upper-case names the game writes, slot 2 in lower case.
[[nodiscard]] bool WriteDemoGame(const QString& gameDir);

// Field writers for building fixtures by hand.
void SetBaseName(Image& base, int baseNumber, const char* name);
void SetCell(Image& base, int baseNumber, int cell, std::uint8_t facility, std::uint8_t days);
void SetSaveInfo(Image& saveInfo, const char* name, int year, int month, int day, int hour, int minute);
void SetMoney(Image& liglob, std::int32_t amount);
void SetCountry(Image& diplom, int row, std::uint8_t status, int funding, int change);
void SetLocObject(Image& loc, int entry, std::uint8_t type, std::uint8_t reference);
void SetLocDisplayNumber(Image& loc, int entry, int number);

// The fields of a craft.dat record that the editor reads; the others are left as they are.
struct Sub {
    int type;
    int leftWeapon;
    int leftAmmo;
    int where;
    int rightWeapon;
    int rightAmmo;
    int damage;
    int fuel;
    int homeEntry;
    int status;
};
void SetCraftRecord(Image& craft, int record, const Sub& sub);

} // namespace DemoGame
