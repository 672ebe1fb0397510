/*
 * Builds the demo save slots in memory and writes them to disk. MakeSlot makes one image per file
 * from a variant number: a Filler supplies bytes for the parts that carry no chosen value, and the
 * Set functions then put known values over them. The result depends on the variant alone, so the
 * same variant gives the same bytes on every run. The files refer to one another: soldiers and
 * subs name entries of loc.dat, and loc.dat names records of craft.dat, so the tables here have to
 * be changed together. WriteSlot and WriteDemoGame store the finished images under upper-case or
 * lower-case names.
 */
#include "DemoGame.h"

#include "formats/BaseFile.h"
#include "formats/BaseStores.h"
#include "common/Bytes.h"
#include "formats/CraftFile.h"
#include "formats/DiplomFile.h"
#include "formats/LiglobFile.h"
#include "formats/LocFile.h"
#include "formats/SaveInfoFile.h"
#include "formats/SoldierFile.h"
#include "store/SlotFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace DemoGame {

namespace {

// Sizes the game writes its files at.
constexpr std::array<std::size_t, FileCount> GameSizes = {2368, 148, 40, 576, 1000, 600, 1392, 630, 272, 17500, 5500};

// A small deterministic generator for the bytes the editor does not interpret,
// so that a test notices any of them changing.
class Filler {
public:
    // A state of zero would stay zero through all the shifts, so the added 1 keeps seed 0 from
    // starting there. The large odd factor sets neighbouring seeds far apart.
    explicit Filler(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    // Each call moves the state on by one xorshift step and returns its second-lowest byte. One
    // more or one fewer call therefore changes every byte drawn afterwards from the same Filler.
    std::uint8_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<std::uint8_t>(m_state >> 8);
    }
    Image Bytes(std::size_t size)
    {
        Image image(size);
        for (auto& b : image)
            b = Next();
        return image;
    }

private:
    std::uint32_t m_state;
};

constexpr std::uint8_t E = BaseFile::EmptyCode;

// Facility codes row by row: lift, quarters, labs, stores, a sub pen of four quarters.
constexpr std::array<std::uint8_t, 36> MainBaseLayout = {
    0x00, 0x01, 0x02, 0x03, E, E,
    0x07, 0x04, 0x10, 0x11, E, E,
    0x01, 0x02, 0x12, 0x13, 0x0F, E,
    0x06, 0x08, 0x05, E, E, E,
    0x0C, 0x09, E, E, E, E,
    E, E, E, E, E, E,
};

// The four pen codes 0x10 to 0x13 must form a two by two block, here cells 15, 16, 21 and 22,
// counted from 0 along the rows of six.
constexpr std::array<std::uint8_t, 36> OutpostLayout = {
    E, E, E, E, E, E,
    E, 0x00, 0x01, E, E, E,
    E, 0x07, 0x02, 0x10, 0x11, E,
    E, 0x04, E, 0x12, 0x13, E,
    E, E, E, E, E, E,
    E, E, E, E, E, E,
};

constexpr std::array<std::uint8_t, 36> ListeningPostLayout = {
    0x00, 0x04, E, E, E, E,
    0x01, 0x0A, E, E, E, E,
    0x0E, 0x0D, E, E, E, E,
    E, E, E, E, E, E,
    E, E, E, E, E, E,
    E, E, E, E, E, E,
};

// What a base holds in its stores, by store slot; every offered slot not
// listed holds none. The slots the editor does not offer keep filler bytes.
struct Stock {
    // The slot is the number BaseStores::WriteCount takes, not a position in the list of offered
    // items.
    int slot;
    int count;
};

// The main base of a campaign some months in: sub weapons and their
// ammunition, the first gauss arms, armour, a freezer of corpses and the
// artefacts of a few alien subs.
constexpr std::array<Stock, 34> MainBaseStores = {{
    {0, 2}, {3, 1}, {6, 24}, {7, 6}, {9, 150}, {10, 1}, {11, 1}, {15, 12}, {16, 96}, {17, 4},
    {18, 30}, {19, 2}, {20, 40}, {21, 22}, {27, 1}, {28, 18}, {31, 6}, {32, 8}, {34, 10}, {35, 25},
    {39, 8}, {41, 6}, {42, 40}, {44, 4}, {62, 30}, {63, 48}, {65, 7}, {66, 12}, {67, 2}, {71, 3},
    {88, 64}, {90, 8}, {93, 60}, {94, 20},
}};
// A younger outpost: arms to hand and what its last mission brought home.
constexpr std::array<Stock, 14> OutpostStores = {{
    {6, 8}, {15, 8}, {16, 40}, {17, 2}, {18, 12}, {35, 10}, {39, 4}, {42, 16}, {43, 6}, {60, 5},
    {65, 3}, {80, 2}, {81, 1}, {82, 2},
}};
constexpr std::array<Stock, 4> ListeningPostStores = {{{15, 4}, {16, 16}, {39, 2}, {42, 8}}};

// Clears every offered slot before writing the listed ones, so that no filler is left to pass for
// a count. The staff numbers are single bytes.
template <std::size_t N>
void SetStores(Image& base, int baseNumber, const std::array<Stock, N>& stock, int extra, int engineers,
               int scientists)
{
    for (const BaseStores::Item& item : BaseStores::OfferedItems())
        BaseStores::WriteCount(base, baseNumber, item.slot, 0);
    // Only counts of 10 or more grow with the variant, which leaves small counts as listed. With
    // an extra of 2, slot 6 of the main base goes from 24 to 26, while slot 0 stays at 2.
    for (const Stock& s : stock)
        BaseStores::WriteCount(base, baseNumber, s.slot, s.count + (s.count >= 10 ? extra : 0));
    base[BaseStores::EngineersAt(baseNumber)] = static_cast<std::uint8_t>(engineers);
    base[BaseStores::ScientistsAt(baseNumber)] = static_cast<std::uint8_t>(scientists);
}

// Every facility gets 0 days, meaning finished, and an empty cell gets the empty code in both
// grids. Cells still being built must therefore be set after this call.
void SetLayout(Image& base, int baseNumber, const std::array<std::uint8_t, 36>& layout)
{
    for (int cell = 0; cell < BaseFile::CellCount; ++cell) {
        const std::uint8_t code = layout[static_cast<std::size_t>(cell)];
        SetCell(base, baseNumber, cell, code, code == E ? E : 0);
    }
}

// Starts from zeros, gives filler and a name to each base in use, empties the grids of all
// records, and then lays out the bases. The variant picks one of three rows of names; in the
// second row the third base has no name and stays unused.
Image MakeBase(int variant, Filler& filler)
{
    Image base(GameSizes[FileSet::Index(FileId::Base)], 0);
    // Bases are numbered from 1 and records lie end to end, so base 3 starts two record sizes into
    // the file.
    const auto record = [](int n) { return BaseFile::RecordSize * static_cast<std::size_t>(n - 1); };
    // The name and the two grids are left out because they are written separately.
    const auto fillRecord = [&](int n) {
        // The record's own data between name and grid, and after the grid.
        for (std::size_t i = BaseFile::NameLength; i < BaseFile::FacilityOffset; ++i)
            base[record(n) + i] = filler.Next();
        for (std::size_t i = BaseFile::DaysOffset + BaseFile::CellCount; i < BaseFile::RecordSize; ++i)
            base[record(n) + i] = filler.Next();
    };
    const char* names[3][3] = {
        {"Atlantis", "Coral Ridge", "Abyss Watch"},
        {"Triton Deep", "Kelp Garden", nullptr},
        {"Poseidon One", "Reef Station", "Deep Trench"},
    };
    // Variants start at 1, and 4 uses the first row again; a variant of 0 would give a negative
    // row.
    const int row = (variant - 1) % 3;
    for (int n = 1; n <= 3; ++n) {
        // An unused base takes no bytes from the filler, so the files made after this one differ
        // from those of a slot with three bases.
        if (names[row][n - 1] == nullptr)
            continue;
        fillRecord(n);
        SetBaseName(base, n, names[row][n - 1]);
    }
    // Records not in use hold zero names and empty grids.
    for (int n = 1; n <= BaseFile::BaseCount; ++n) {
        // Bases in use are emptied here as well, so the layouts have to come after this loop.
        const std::size_t at = record(n);
        for (int cell = 0; cell < BaseFile::CellCount; ++cell) {
            base[at + BaseFile::FacilityOffset + static_cast<std::size_t>(cell)] = E;
            base[at + BaseFile::DaysOffset + static_cast<std::size_t>(cell)] = E;
        }
    }
    // The first two bases are laid out without a check, since every row of names has both.
    SetLayout(base, 1, MainBaseLayout);
    SetLayout(base, 2, OutpostLayout);
    if (names[row][2] != nullptr)
        SetLayout(base, 3, ListeningPostLayout);
    // Facilities still under construction.
    SetCell(base, 1, 20, 0x05, static_cast<std::uint8_t>(12 + variant));
    // The facility codes repeat what the layouts hold in these cells, so only the days change. For
    // variant 1, cell 20 of the first base has 13 days left and cell 14 of the second has 21.
    SetCell(base, 1, 25, 0x09, 1);
    SetCell(base, 2, 14, 0x02, static_cast<std::uint8_t>(20 + variant));
    // Variant 1 gives an extra of 2, 21 engineers and 32 scientists.
    SetStores(base, 1, MainBaseStores, 2 * variant, 20 + variant, 30 + 2 * variant);
    if (names[row][1] != nullptr)
        SetStores(base, 2, OutpostStores, variant, 10, 10 + variant);
    if (names[row][2] != nullptr)
        SetStores(base, 3, ListeningPostStores, 0, 4, 0);
    return base;
}

// Fills the whole file and then overwrites three fields in each country's row. The funding table
// has 16 entries, so CountryCount must not exceed that.
Image MakeDiplom(int variant, Filler& filler)
{
    Image diplom = filler.Bytes(GameSizes[FileSet::Index(FileId::Diplom)]);
    const int fundings[16] = {2400, 1800, 1300, 1250, 1400, 900, 800, 1100, 1600, 600, 700, 850, 400, 500, 450, 950};
    for (int row = 0; row < DiplomFile::CountryCount; ++row) {
        // The status runs through 1, 2 and 3 from row to row, and the variant shifts where it
        // starts: row 0 of variant 1 gets 2.
        const auto status = static_cast<std::uint8_t>(1 + (row + variant) % 3);
        // The remainder is 0 to 240, so the change lies between -120 and 120 and both signs occur.
        // Row 5 of variant 2 gives 207, which becomes 87.
        const int change = ((row * 37 + variant * 11) % 241) - 120;
        SetCountry(diplom, row, status, fundings[row] + variant * 25, change);
    }
    return diplom;
}

// loc.dat: the bases, subs and an alien sub of the world map. The first base
// is always entry 0; the others lie between subs, as in a game played a while.
struct LocObject {
    int entry;
    std::uint8_t type;
    // For a base this is its index from 0; for a sub, X-COM or alien, it is the record in
    // craft.dat.
    std::uint8_t reference;
};
constexpr std::uint8_t XcomSub = 2;
constexpr std::uint8_t AlienSub = 1;
constexpr std::array<LocObject, 10> LocObjects = {{
    {0, LocFile::BaseType, 0}, {1, XcomSub, 0}, {2, LocFile::BaseType, 1},
    {3, AlienSub, 4}, {4, LocFile::BaseType, 2}, {5, XcomSub, 3}, {6, XcomSub, 1},
    {7, XcomSub, 2}, {8, AlienSub, 5}, {9, AlienSub, 6},
}};

// craft.dat: what the X-COM sub entries of loc.dat stand for, and the alien
// subs the world map shows. Triton-1 is ready at the first base, Barracuda-1
// beside it is under repair with little fuel left, Hammerhead-1 is under way
// and Triton-2 is at the second base.
struct DemoSub {
    int entry; // in loc.dat
    int displayNumber;
    Sub sub;
};
// The record number is not listed, because MakeCraft reads it from the loc.dat entry. Each entry
// named here must be an XcomSub in LocObjects.
constexpr std::array<DemoSub, 4> DemoSubs = {{
    {1, 1, {0, CraftFile::NoWeapon, 0, CraftFile::AtBase, CraftFile::NoWeapon, 0, 0, 1400, 0, 0}},
    {6, 2, {0, CraftFile::NoWeapon, 0, CraftFile::AtBase, CraftFile::NoWeapon, 0, 0, 1400, 2, 0}},
    {7, 1, {3, 0, 2, CraftFile::AtBase, 2, 140, 45, 210, 0, 2}},
    {5, 1, {1, 0, 4, CraftFile::UnderWay, CraftFile::NoWeapon, 0, 0, 41, 0, 1}},
}};
// Alien subs: their loc.dat entry, record and type 5 to 12.
constexpr std::array<std::array<int, 3>, 3> DemoAliens = {{{3, 4, 5}, {8, 5, 7}, {9, 6, 10}}};

// Needs a loc image that MakeLoc has already filled, since it reads the references from it, and
// changes that image by writing the display numbers. Records that neither table uses keep 0xFF in
// their first byte and zeros after it.
Image MakeCraft(Image& loc, Filler& filler)
{
    Image craft(GameSizes[FileSet::Index(FileId::Craft)], 0);
    for (int record = 0; record < CraftFile::RecordCount; ++record)
        craft[CraftFile::RecordOffset(record)] = 0xFF;
    // The fields the editor does not interpret are the filler's, so that a test sees any of them change.
    const auto fill = [&](int record) {
        for (std::size_t at = 1; at < CraftFile::RecordSize; ++at)
            craft[CraftFile::RecordOffset(record) + at] = filler.Next();
    };
    for (const DemoSub& demo : DemoSubs) {
        // Entry 5, for example, carries reference 3, so that sub is written to record 3.
        const int record = loc[LocFile::EntrySize * static_cast<std::size_t>(demo.entry) + LocFile::ReferenceOffset];
        fill(record);
        SetCraftRecord(craft, record, demo.sub);
        SetLocDisplayNumber(loc, demo.entry, demo.displayNumber);
    }
    // Here the record is listed outright and must equal the entry's reference in LocObjects: entry
    // 3 goes with record 4, 8 with 5 and 9 with 6.
    for (const auto& [entry, record, type] : DemoAliens) {
        fill(record);
        craft[CraftFile::RecordOffset(record) + CraftFile::TypeOffset] = static_cast<std::uint8_t>(type);
        craft[CraftFile::RecordOffset(record) + CraftFile::WhereOffset] = 2;
        // The display numbers come out as 14, 15 and 16.
        SetLocDisplayNumber(loc, entry, 10 + record);
    }
    return craft;
}

// An entry in use keeps filler in all bytes but its type and reference, while every other entry is
// zeroed whole. The filler is drawn for the full file before anything is chosen, so a missing
// third base does not change how many bytes are taken here.
Image MakeLoc(bool thirdBase, Filler& filler)
{
    Image loc = filler.Bytes(GameSizes[FileSet::Index(FileId::Loc)]);
    std::array<bool, LocFile::EntryCount> used{};
    for (const LocObject& object : LocObjects) {
        // Without a third base, entry 4 is not marked as used and the loop below clears it.
        if (object.reference == 2 && object.type == LocFile::BaseType && !thirdBase)
            continue;
        SetLocObject(loc, object.entry, object.type, object.reference);
        used[static_cast<std::size_t>(object.entry)] = true;
    }
    for (int entry = 0; entry < LocFile::EntryCount; ++entry) {
        if (!used[static_cast<std::size_t>(entry)])
            std::fill_n(loc.begin() + static_cast<std::ptrdiff_t>(LocFile::EntrySize * static_cast<std::size_t>(entry)),
                        LocFile::EntrySize, std::uint8_t{0});
    }
    return loc;
}

// soldier.dat: twenty aquanauts over the bases, four dead ones among them and
// the rest of the 250 records never used.
constexpr std::array<const char*, 24> AquanautNames = {
    "Marta Oliveira", "Kenji Mori", "Ade Okafor", "Lena Brandt", "Tomas Ruiz", "Ingrid Solberg",
    "Ravi Menon", "Alexandra Petrovskaya", "Chen Wei", "Noor Haddad", "Pierre Laval", "Aiko Tanaka",
    "Sipho Dlamini", "Hana Novak", "Diego Alvarez", "Freya Lind", "Yusuf Demir", "Mei Lin",
    "Olu Adeyemi", "Sara Costa", "Bjorn Eklund", "Leila Farah", "Jonas Weber", "Kai Nakamura",
};
// Each of these records is below 24 and so has a name. They are filled like the others, and only
// their rank is replaced at the end, which leaves twenty of the named aquanauts alive.
constexpr std::array<int, 4> DeadRecords = {4, 11, 17, 21};
// This record and the wounded one must stay out of DeadRecords, so that each state is seen on a
// living soldier.
constexpr int TransferRecord = 9;
constexpr int WoundedRecord = 6;

// Uses a Filler of its own, so changing what is drawn for soldiers leaves the other files of the
// slot alone. Some draws happen only after more than 20 missions, so the number of bytes taken
// varies from soldier to soldier.
Image MakeSoldiers(int variant, bool thirdBase)
{
    using namespace SoldierFile;
    Filler filler(static_cast<std::uint32_t>(100 + variant));
    Image soldiers(GameSizes[FileSet::Index(FileId::Soldier)], 0);
    // Both ends can come up: between(50, 60) adds a byte modulo 11 to 50. One byte is enough only
    // while the range holds at most 256 values.
    const auto between = [&](int least, int most) {
        return static_cast<std::uint8_t>(least + filler.Next() % (most - least + 1));
    };
    // These are the loc.dat entries of the three bases in LocObjects, not base numbers. With no
    // third base, its soldiers go to the first one.
    const std::array<std::uint16_t, 3> bases = {0, 2, static_cast<std::uint16_t>(thirdBase ? 4 : 0)};
    for (int record = 0; record < RecordCount; ++record) {
        std::uint8_t* r = soldiers.data() + RecordOffset(record);
        // Every record gets NoRank first, and the unused ones end with that and zeros. Named
        // records have it replaced further down.
        Bytes::WriteS16({r, RecordSize}, RankOffset + 1, RankOffset, NoRank);
        if (record >= static_cast<int>(AquanautNames.size()))
            continue;
        const int missions = between(0, 30);
        // One rank for every five missions, up to 5: 12 missions give rank 2, and 25 or more give
        // 5.
        const int rank = std::min(5, missions / 5);
        const std::uint16_t base = bases[static_cast<std::size_t>(record % 3)];
        Bytes::WriteS16({r, RecordSize}, BaseOffset + 1, BaseOffset, base);
        // The values 1 and 6 are the loc.dat entries of the subs ready at the first and second
        // base, and 0xFFFF means aboard none. Even records at the first base and odd ones at the
        // second are aboard: record 0 is on entry 1, record 1 on entry 6, and record 4 on none.
        const std::uint16_t sub = base == 0 && record % 2 == 0 ? 1 : base == 2 && record % 2 == 1 ? 6 : 0xFFFF;
        Bytes::WriteS16({r, RecordSize}, 9, 8, sub);
        Bytes::WriteS16({r, RecordSize}, 13, 12, 0xFFFF);
        // The product is halved last, with the fraction dropped: 7 missions and a draw of 3 give
        // 10 kills.
        Bytes::WriteS16({r, RecordSize}, KillsOffset + 1, KillsOffset, missions * between(0, 3) / 2);
        Bytes::WriteS16({r, RecordSize}, MissionsOffset + 1, MissionsOffset, missions);
        // With 12 missions and rank 2 this is 52.
        Bytes::WriteS16({r, RecordSize}, 21, 20, 20 + missions + 10 * rank);
        r[0] = static_cast<std::uint8_t>(missions > 20 ? between(0, 4) : 0);
        r[26] = between(50, 60);  // time units
        r[27] = between(25, 40);  // health
        r[28] = between(40, 70);  // stamina
        r[29] = between(50, 80);  // throwing
        r[33] = between(40, 70);  // firing
        r[34] = between(20, 40);  // strength
        r[68] = between(20, 40);  // melee
        r[69] = between(30, 60);  // reactions
        r[64] = between(5, 10);   // bravery, coded
        r[67] = between(0, 100);  // M.C. strength
        r[65] = missions > 20 ? between(20, 60) : 0;
        // Each of these bytes is half the missions plus 0 to 3, so 12 missions give 6 to 9.
        for (std::size_t improvement : {1, 4, 5, 23, 24, 25, 63, 66})
            r[improvement] = static_cast<std::uint8_t>(missions / 2 + filler.Next() % 4);
        r[62] = static_cast<std::uint8_t>(missions / 10);
        r[30] = static_cast<std::uint8_t>(missions > 15 ? 2 : missions > 5 ? 1 : 0);
        r[31] = static_cast<std::uint8_t>(record % 2);
        r[32] = static_cast<std::uint8_t>(record % 4);
        const char* name = AquanautNames[static_cast<std::size_t>(record)];
        // No terminator is copied; the zeros the image started with follow the name. A name added
        // to the table must fit its field, since nothing here cuts it.
        std::memcpy(r + NameOffset, name, std::strlen(name));
        Bytes::WriteS16({r, RecordSize}, RankOffset + 1, RankOffset, rank);
    }
    // Killed in action: the game marks the record and keeps the rest of it.
    for (int record : DeadRecords)
        Bytes::WriteS16({soldiers.data() + RecordOffset(record), RecordSize}, RankOffset + 1, RankOffset, NoRank);
    // This has to follow the main loop, which has already put record 9 at the first base.
    std::uint8_t* moving = soldiers.data() + RecordOffset(TransferRecord);
    Bytes::WriteS16({moving, RecordSize}, BaseOffset + 1, BaseOffset, 0xFFFF);
    Bytes::WriteS16({moving, RecordSize}, 9, 8, 0xFFFF);
    moving[22] = 2;
    // Variant 1 gives 10 days. The record is otherwise an ordinary one, aboard the sub at the
    // first base.
    Bytes::WriteS16({soldiers.data() + RecordOffset(WoundedRecord), RecordSize}, WoundDaysOffset + 1,
                    WoundDaysOffset, 9 + variant);
    return soldiers;
}

} // namespace

void SetLocDisplayNumber(Image& loc, int entry, int number)
{
    const std::size_t at = LocFile::EntrySize * static_cast<std::size_t>(entry) + CraftFile::LocDisplayNumberOffset;
    Bytes::WriteS16(loc, at + 1, at, number);
}

// Writes only the fields that Sub describes and leaves the record's other bytes as they were,
// which lets MakeCraft lay filler down first. Type, weapons and whereabouts are cut to one byte;
// the rest are words.
void SetCraftRecord(Image& craft, int record, const Sub& sub)
{
    const std::size_t at = CraftFile::RecordOffset(record);
    const auto word = [&](std::size_t offset, int value) { Bytes::WriteS16(craft, at + offset + 1, at + offset, value); };
    craft[at + CraftFile::TypeOffset] = static_cast<std::uint8_t>(sub.type);
    craft[at + CraftFile::LeftWeaponOffset] = static_cast<std::uint8_t>(sub.leftWeapon);
    word(CraftFile::LeftAmmoOffset, sub.leftAmmo);
    craft[at + CraftFile::WhereOffset] = static_cast<std::uint8_t>(sub.where);
    craft[at + CraftFile::RightWeaponOffset] = static_cast<std::uint8_t>(sub.rightWeapon);
    word(CraftFile::RightAmmoOffset, sub.rightAmmo);
    word(CraftFile::DamageOffset, sub.damage);
    word(CraftFile::FuelOffset, sub.fuel);
    word(CraftFile::HomeBaseOffset, sub.homeEntry);
    word(CraftFile::StatusOffset, sub.status);
}

// The other bytes of the entry are kept, so an entry reused for another kind of object still has
// its old display number.
void SetLocObject(Image& loc, int entry, std::uint8_t type, std::uint8_t reference)
{
    const std::size_t at = LocFile::EntrySize * static_cast<std::size_t>(entry);
    loc[at + LocFile::TypeOffset] = type;
    loc[at + LocFile::ReferenceOffset] = reference;
}

// The field is cleared first, so a shorter name leaves nothing of a longer one behind. A name that
// fills the field has no zero after it, and a longer one is cut. Base numbers start at 1.
void SetBaseName(Image& base, int baseNumber, const char* name)
{
    const std::size_t at = BaseFile::RecordSize * static_cast<std::size_t>(baseNumber - 1) + BaseFile::NameOffset;
    std::memset(base.data() + at, 0, BaseFile::NameLength);
    std::memcpy(base.data() + at, name, std::min(std::strlen(name), BaseFile::NameLength));
}

// Both grids use the same cell index, and facility and days are written together so that they
// cannot disagree.
void SetCell(Image& base, int baseNumber, int cell, std::uint8_t facility, std::uint8_t days)
{
    const std::size_t at = BaseFile::RecordSize * static_cast<std::size_t>(baseNumber - 1);
    base[at + BaseFile::FacilityOffset + static_cast<std::size_t>(cell)] = facility;
    base[at + BaseFile::DaysOffset + static_cast<std::size_t>(cell)] = days;
}

// The name is cleared and cut as in SetBaseName. The date and time are stored as given, without a
// range check.
void SetSaveInfo(Image& saveInfo, const char* name, int year, int month, int day, int hour, int minute)
{
    std::memset(saveInfo.data() + SaveInfoFile::NameOffset, 0, SaveInfoFile::NameLength);
    std::memcpy(saveInfo.data() + SaveInfoFile::NameOffset, name,
                std::min(std::strlen(name), SaveInfoFile::NameLength));
    Bytes::WriteS16(saveInfo, SaveInfoFile::YearOffset + 1, SaveInfoFile::YearOffset, year);
    saveInfo[SaveInfoFile::MonthOffset] = static_cast<std::uint8_t>(month);
    saveInfo[SaveInfoFile::DayOffset] = static_cast<std::uint8_t>(day);
    saveInfo[SaveInfoFile::HourOffset] = static_cast<std::uint8_t>(hour);
    saveInfo[SaveInfoFile::MinuteOffset] = static_cast<std::uint8_t>(minute);
}

void SetMoney(Image& liglob, std::int32_t amount)
{
    Bytes::WriteS32(liglob, LiglobFile::MoneyOffset, amount);
}

void SetCountry(Image& diplom, int row, std::uint8_t status, int funding, int change)
{
    const std::size_t at = DiplomFile::RecordSize * static_cast<std::size_t>(row);
    diplom[at + DiplomFile::StatusOffset] = status;
    Bytes::WriteS16(diplom, at + DiplomFile::FundingOffset + 1, at + DiplomFile::FundingOffset, funding);
    Bytes::WriteS16(diplom, at + DiplomFile::ChangeOffset + 1, at + DiplomFile::ChangeOffset, change);
}

// One Filler runs through most of the files in turn, so changing their order or sizes alters the
// bytes of all that follow. Variants count from 1. Past 3 the names and money repeat, while the
// seed and the values computed from the variant still differ.
Slot MakeSlot(int variant)
{
    Filler filler(static_cast<std::uint32_t>(variant));
    Slot slot;
    slot[FileId::Base] = MakeBase(variant, filler);

    slot[FileId::Liglob] = filler.Bytes(GameSizes[FileSet::Index(FileId::Liglob)]);
    const std::int32_t money[3] = {4250000, 1375500, 12000000};
    SetMoney(slot[FileId::Liglob], money[(variant - 1) % 3]);

    Image saveInfo(GameSizes[FileSet::Index(FileId::SaveInfo)], 0);
    saveInfo[0] = 1;
    saveInfo[37] = 3;
    // Variant 1 is saved as year 2040, month 3, day 11, at 9:05.
    const char* saveNames[3] = {"Atlantis Campaign", "Second Try", "MARS 1"};
    SetSaveInfo(saveInfo, saveNames[(variant - 1) % 3], 2040 + variant - 1, (2 + variant) % 12,
                10 + variant, 8 + variant, 5 * variant);
    slot[FileId::SaveInfo] = saveInfo;

    slot[FileId::Diplom] = MakeDiplom(variant, filler);
    // Must agree with the names in MakeBase, where only the second row lacks a third base.
    const bool thirdBase = (variant - 1) % 3 != 1;
    slot[FileId::Loc] = MakeLoc(thirdBase, filler);
    slot[FileId::Astore] = filler.Bytes(GameSizes[FileSet::Index(FileId::Astore)]);

    // up.dat: records of 12 bytes; byte 8 is how far an article is unlocked.
    Image up = filler.Bytes(GameSizes[FileSet::Index(FileId::Up)]);
    // The test for 5 comes first, so record 15 gets 2 although it is also a multiple of 3; record
    // 3 gets 1 and record 1 gets 0.
    for (std::size_t r = 0; r * 12 + 8 < up.size(); ++r)
        up[r * 12 + 8] = static_cast<std::uint8_t>(r % 5 == 0 ? 2 : r % 3 == 0 ? 1 : 0);
    slot[FileId::Up] = up;

    // product.dat: records of 18 bytes; byte 16 is nonzero while an item cannot be made.
    Image product = filler.Bytes(GameSizes[FileSet::Index(FileId::Product)]);
    // Records 0, 4, 8 and so on can be made; the others cannot.
    for (std::size_t r = 0; r * 18 + 16 < product.size(); ++r)
        product[r * 18 + 16] = static_cast<std::uint8_t>(r % 4 == 0 ? 0 : 1);
    slot[FileId::Product] = product;

    slot[FileId::Facil] = filler.Bytes(GameSizes[FileSet::Index(FileId::Facil)]);
    slot[FileId::Soldier] = MakeSoldiers(variant, thirdBase);
    Filler craftFiller(static_cast<std::uint32_t>(200 + variant));
    // This comes after loc.dat is made, because MakeCraft reads that image and adds the display
    // numbers to it in place.
    slot[FileId::Craft] = MakeCraft(slot[FileId::Loc], craftFiller);
    return slot;
}

// Works the path out from the names alone, without looking at the disk, so it also serves for
// files not yet written. Lower leaves both names as FolderName and Name return them.
QString WrittenPath(const QString& gameDir, int slot, FileId id, NameCase nameCase)
{
    QString folder = SlotFolder::FolderName(slot);
    QString name = FileSet::Name(id);
    if (nameCase == NameCase::Upper) {
        folder = folder.toUpper();
        name = name.toUpper();
    }
    return QDir(QDir(gameDir).filePath(folder)).filePath(name);
}

bool WriteSlot(const QString& gameDir, int slot, const Slot& files, NameCase nameCase)
{
    // Any file would do here, as only the folder part of its path is used.
    const QString folder = QFileInfo(WrittenPath(gameDir, slot, FileId::Base, nameCase)).path();
    if (!QDir().mkpath(folder))
        return false;
    for (std::size_t i = 0; i < FileCount; ++i) {
        const Image& image = files.files[i];
        // An empty image means the file is left out of the slot; one already on disk is not
        // removed.
        if (image.empty())
            continue;
        // The position in the array is taken as the FileId, so the two must keep the same order.
        QFile file(WrittenPath(gameDir, slot, static_cast<FileId>(i), nameCase));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const auto size = static_cast<qint64>(image.size());
        // A short write counts as a failure. Files written before it stay on disk.
        if (file.write(reinterpret_cast<const char*>(image.data()), size) != size)
            return false;
    }
    return true;
}

bool WriteDemoGame(const QString& gameDir)
{
    // The slots are written in order and the first failure stops the rest. Slot 2 has lower-case
    // names, so the demo game covers both spellings.
    return WriteSlot(gameDir, 1, MakeSlot(1), NameCase::Upper)
        && WriteSlot(gameDir, 2, MakeSlot(2), NameCase::Lower)
        && WriteSlot(gameDir, 3, MakeSlot(3), NameCase::Upper);
}

} // namespace DemoGame
