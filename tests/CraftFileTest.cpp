// craft.dat's layout: the fields at their offsets, the game's maxima, the
// loc.dat entries that name the subs, and every check a record must pass
// before the editor offers it.
#include "formats/CraftFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Image = std::vector<std::uint8_t>;
using CraftFile::Side;

// The file is 50 records of 110 bytes, so record 3 starts at 3 * 110. Two-byte fields hold the low
// byte first: 0x20, 0x03 is 0x0320, or 800. The 0xAA that fills the remaining bytes makes a read
// from a wrong offset show up as a wrong value.
TEST(CraftFileTest, ReadsAndWritesEachFieldAtItsOffset)
{
    // Record 3 starts at byte 330.
    Image craft(5500, 0xAA);
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {330, 3},                // type: Barracuda
        {331, 0},                // left weapon: Ajax Launcher
        {332, 0x05}, {333, 0x00}, // left ammo 5
        {334, 1},                // under way
        {335, 2},                // right weapon: Craft Gas Cannon
        {392, 0x96}, {393, 0x00}, // right ammo 150
        {396, 0x2C}, {397, 0x01}, // damage 300
        {410, 0x20}, {411, 0x03}, // fuel 800
        {412, 0x04}, {413, 0x00}, // home base: loc.dat entry 4
        {428, 0x03}, {429, 0x00}, // status: refuelling
    };
    for (const auto& [at, value] : bytes)
        craft[at] = value;
    EXPECT_EQ(CraftFile::Type(craft, 3), 3);
    EXPECT_EQ(CraftFile::WeaponCode(craft, 3, Side::Left), 0);
    EXPECT_EQ(CraftFile::Ammo(craft, 3, Side::Left), 5);
    EXPECT_EQ(CraftFile::Where(craft, 3), 1);
    EXPECT_EQ(CraftFile::WeaponCode(craft, 3, Side::Right), 2);
    EXPECT_EQ(CraftFile::Ammo(craft, 3, Side::Right), 150);
    EXPECT_EQ(CraftFile::Damage(craft, 3), 300);
    EXPECT_EQ(CraftFile::Fuel(craft, 3), 800);
    EXPECT_EQ(CraftFile::HomeEntry(craft, 3), 4);
    EXPECT_EQ(CraftFile::StatusCode(craft, 3), 3);

    // Signed fields read as the game does.
    craft[396] = 0xFF, craft[397] = 0xFF;
    // Both bytes 0xFF read as -1 and not 65535, which is what lets the record check report values
    // below 0.
    EXPECT_EQ(CraftFile::Damage(craft, 3), -1);
    // The high byte counts for ammo as well: 0x0110 is 272, though no weapon holds that many.
    // Reading does not limit the value.
    craft[392] = 0x10, craft[393] = 0x01;
    EXPECT_EQ(CraftFile::Ammo(craft, 3, Side::Right), 0x0110);

    // Taken after the signed values were put in, so the setters start from damage -1 and right
    // ammo 272. Writing 0 and 50 then has to replace the high bytes too, not just the low ones.
    const Image before = craft;
    CraftFile::SetFuel(craft, 3, 1400);
    CraftFile::SetDamage(craft, 3, 0);
    CraftFile::SetAmmo(craft, 3, Side::Left, 200);
    CraftFile::SetAmmo(craft, 3, Side::Right, 50);
    CraftFile::SetStatus(craft, 3, CraftFile::Status::Ready);
    // 1400 is 0x0578, stored as 0x78, 0x05. Left ammo 200 is more than an Ajax Launcher holds and
    // is still written, so keeping to the maxima is up to the caller.
    const std::pair<std::size_t, std::uint8_t> written[] = {
        {410, 0x78}, {411, 0x05}, {396, 0x00}, {397, 0x00}, {332, 0xC8}, {333, 0x00},
        {392, 0x32}, {393, 0x00}, {428, 0x00}, {429, 0x00},
    };
    Image expected = before;
    for (const auto& [at, value] : written)
        expected[at] = value;
    // Comparing the whole file shows that the five setters touch these ten bytes and nothing else.
    EXPECT_EQ(craft, expected);
}

TEST(CraftFileTest, KnowsTheGamesSubsWeaponsAndStatuses)
{
    // The position in this table is the type code stored in a record, so the order matters.
    const struct {
        const char* name;
        int fuel, damage, weaponSlots;
    } subs[] = {
        {"Triton", 1400, 160, 0}, {"Hammerhead", 60, 960, 1}, {"Leviathan", 50, 1250, 2},
        {"Barracuda", 800, 120, 2}, {"Manta", 30, 400, 2},
    };
    for (int code = 0; code < 5; ++code) {
        const CraftFile::SubType* type = CraftFile::SubTypeOf(code);
        // The pointer is dereferenced below, so a missing type has to end the test here.
        ASSERT_NE(type, nullptr) << code;
        EXPECT_STREQ(type->name, subs[code].name);
        EXPECT_EQ(type->mostFuel, subs[code].fuel) << code;
        EXPECT_EQ(type->mostDamage, subs[code].damage) << code;
        EXPECT_EQ(type->weaponSlots, subs[code].weaponSlots) << code;
    }
    // Codes without a sub give a null pointer, including 0xFF, the type byte of an unused record.
    // Callers have to test for it before reading a name or maximum.
    for (int code : {-1, 5, 12, 0xFF})
        EXPECT_EQ(CraftFile::SubTypeOf(code), nullptr) << code;

    // Weapon codes are positions too. Code 0 is a real weapon, so an empty slot is marked by 0xFF
    // and not by 0.
    const std::pair<const char*, int> weapons[] = {
        {"Ajax Launcher", 6}, {"D.U.P. Head Launcher", 3}, {"Craft Gas Cannon", 200},
        {"P.W.T. Cannon", 2}, {"Gauss Cannon", 50}, {"Sonic Oscillator", 100},
    };
    for (int code = 0; code < 6; ++code) {
        const CraftFile::Weapon* weapon = CraftFile::WeaponOf(code);
        ASSERT_NE(weapon, nullptr) << code;
        EXPECT_STREQ(weapon->name, weapons[code].first);
        EXPECT_EQ(weapon->mostAmmo, weapons[code].second) << code;
    }
    for (int code : {-1, 6, 0xFF})
        EXPECT_EQ(CraftFile::WeaponOf(code), nullptr) << code;

    const char* statuses[] = {"Ready", "Out", "Repairs", "Refuelling", "Re-arming"};
    for (int code = 0; code < 5; ++code)
        EXPECT_EQ(CraftFile::StatusName(code), QString::fromLatin1(statuses[code]));
    // A code without a name is shown as its number in brackets, so an odd status can still be
    // displayed.
    EXPECT_EQ(CraftFile::StatusName(5), QStringLiteral("(5)"));
}

TEST(CraftFileTest, FindsTheSubsOfLocDatWithTheirDisplayNumbers)
{
    Image loc(1000, 0);
    // Entries are 20 bytes long: the type at 0, the record it refers to at 1, and the display
    // number at 10 and 11, low byte first.
    const auto entry = [&](int n, std::uint8_t type, std::uint8_t reference, std::uint8_t low, std::uint8_t high) {
        loc[20 * n] = type, loc[20 * n + 1] = reference, loc[20 * n + 10] = low, loc[20 * n + 11] = high;
    };
    entry(0, 3, 0, 0, 0);
    entry(2, 2, 7, 3, 0);
    entry(3, 1, 8, 1, 0);
    entry(49, 2, 200, 0xFF, 0xFF);
    // In turn: a base, an entry left all zero, an alien sub, and one number on either side of the
    // range 0 to 49. Only type 2 counts as one of the player's subs.
    for (int n : {0, 1, 3, -1, 50})
        EXPECT_FALSE(CraftFile::SubAt(loc, n)) << n;
    ASSERT_TRUE(CraftFile::SubAt(loc, 2));
    EXPECT_EQ(CraftFile::SubAt(loc, 2)->record, 7);
    EXPECT_EQ(CraftFile::SubAt(loc, 2)->displayNumber, 3);
    ASSERT_TRUE(CraftFile::SubAt(loc, 49));
    // Record 200 is returned although craft.dat has only 50. The lookup does not check the
    // reference; CraftFile::Failure does, so the number must not be used as an index before that.
    EXPECT_EQ(CraftFile::SubAt(loc, 49)->record, 200);
    EXPECT_EQ(CraftFile::SubAt(loc, 49)->displayNumber, -1);
    // An entry that does not lie whole in a short loc.dat is none.
    EXPECT_FALSE(CraftFile::SubAt(std::span(loc).first(59), 2));
    // Entry 2 takes bytes 40 to 59, so 60 bytes are just enough and 59 are one short.
    EXPECT_TRUE(CraftFile::SubAt(std::span(loc).first(60), 2));

    EXPECT_EQ(CraftFile::SubName(3, 2), QStringLiteral("Barracuda-2"));
    EXPECT_EQ(CraftFile::SubName(0, 1), QStringLiteral("Triton-1"));
    // A type code without a name still gives a readable text, built from the number.
    EXPECT_EQ(CraftFile::SubName(9, 1), QStringLiteral("Type 9-1"));
}

// A Barracuda, fully fitted and serviced, in record 5, named by loc.dat entry 1
// with the first base at entry 0 and a second base at entry 4.
struct Fixture {
    Image craft = Image(5500, 0);
    Image loc = Image(1000, 0);
    Fixture()
    {
        // Type 0 is a Triton, so records left at zero would look like subs. 0xFF marks them as
        // unused.
        for (int record = 0; record < 50; ++record)
            craft[110 * record] = 0xFF;
        // Type 3 is a base, and the second byte is the number of its base record, counted from 0.
        loc[0] = 3, loc[1] = 0;
        // Entry 4 starts at 4 * 20 = 80. A case below raises its reference to 8, which is past the
        // eight bases and no longer counts as one.
        loc[80] = 3, loc[81] = 1;
        // Entry 1 is a type 2 entry pointing to record 5, with display number 1 in the byte at 20
        // + 10.
        loc[20] = 2, loc[21] = 5, loc[30] = 1;
        // Record 5 starts at 5 * 110 = 550. Ammo and fuel stand exactly at their maxima, 6, 200
        // and 800, so the cases can go over a limit by adding 1.
        const std::pair<std::size_t, std::uint8_t> record[] = {
            {550, 3}, {551, 0}, {552, 6}, {554, 0}, {555, 2}, {612, 200}, {616, 0}, {630, 0x20}, {631, 0x03},
            {632, 0}, {633, 0}, {648, 0}, {649, 0},
        };
        for (const auto& [at, value] : record)
            craft[at] = value;
    }
};

// One way to alter the good fixture and the text expected for it. Apart from the cases expected to
// pass, an alteration should break a single rule, or the text could name a different check.
struct CheckCase {
    const char* what;
    // Gets a fixture of its own to change, so it can edit both files freely.
    std::function<void(Fixture&)> spoil;
    const char* failure; // nullptr: recognised
};

// GoogleTest finds this function through the argument's namespace and uses it to print the
// parameter. Without it a failing case would be shown as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.what;
}

class CraftCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CraftCheckTest, NamesTheFirstCheckARecordFails)
{
    Fixture f;
    GetParam().spoil(f);
    // The check starts from the loc.dat entry and finds the craft record through it, so the number
    // passed is 1 and not 5. An empty result means the record passed.
    const std::optional<QString> failure = CraftFile::Failure(f.craft, f.loc, 1);
    if (GetParam().failure == nullptr)
        EXPECT_FALSE(failure) << failure->toStdString();
    else
        EXPECT_EQ(failure.value_or(QStringLiteral("(passed)")), QString::fromLatin1(GetParam().failure));
}

// Byte 550 is the type, 551 and 555 the weapons, 552 the left ammo, 554 the
// place, 612 the right ammo, 616 the damage, 630 the fuel, 632 the home base
// and 648 the status.
INSTANTIATE_TEST_SUITE_P(Checks, CraftCheckTest, testing::Values(
    CheckCase{"a serviced Barracuda", [](Fixture&) {}, nullptr},
    CheckCase{"empty and at the second base, under way", [](Fixture& f) {
        // The limits are inclusive: 0 ammo, 0 fuel and damage of exactly 120 are accepted. The
        // home base is entry 4, so it need not be the first one.
        f.craft[552] = 0, f.craft[612] = 0, f.craft[630] = 0, f.craft[631] = 0, f.craft[616] = 120, f.craft[632] = 4;
        // Under way while re-arming is accepted, so place and status are each checked for range
        // but not against one another.
        f.craft[554] = 1, f.craft[648] = 4;
    }, nullptr},
    CheckCase{"a Triton with no weapons", [](Fixture& f) {
        // A Triton has no weapon slots, so both weapons become 0xFF and both ammo counts 0. The
        // Barracuda's 800 fuel can stay, being below the Triton's 1400.
        f.craft[550] = 0, f.craft[551] = 0xFF, f.craft[552] = 0, f.craft[555] = 0xFF, f.craft[612] = 0;
    }, nullptr},
    CheckCase{"the entry is not a sub", [](Fixture& f) { f.loc[20] = 1; }, "entry 1 of loc.dat is not an X-COM sub"},
    CheckCase{"the record lies beyond the file", [](Fixture& f) { f.loc[21] = 50; },
              "its record 50 lies beyond craft.dat's 50"},
    CheckCase{"a second sub entry names the record", [](Fixture& f) { f.loc[140] = 2, f.loc[141] = 5; },
              "its record 5 is also that of entry 7 of loc.dat"},
    CheckCase{"an alien sub entry names the record", [](Fixture& f) { f.loc[980] = 1, f.loc[981] = 5; },
              "its record 5 is also that of entry 49 of loc.dat"},
    CheckCase{"an unused record", [](Fixture& f) { f.craft[550] = 0xFF; }, "type 255 is not an X-COM sub"},
    CheckCase{"an alien sub's record", [](Fixture& f) { f.craft[550] = 5; }, "type 5 is not an X-COM sub"},
    CheckCase{"fuel above the most", [](Fixture& f) { f.craft[630] = 0x21; }, "fuel 801 is above the Barracuda's 800"},
    CheckCase{"fuel below 0", [](Fixture& f) { f.craft[630] = 0xFF, f.craft[631] = 0xFF; }, "fuel -1 is below 0"},
    CheckCase{"a Triton's fuel above its most", [](Fixture& f) {
        // Weapons and ammo are removed as above, so that fuel is the only thing wrong with this
        // Triton.
        f.craft[550] = 0, f.craft[551] = 0xFF, f.craft[552] = 0, f.craft[555] = 0xFF, f.craft[612] = 0;
        // 0x07D0 is 2000. The maximum comes from the record's own type, which is why the text
        // names 1400 and not 800.
        f.craft[630] = 0xD0, f.craft[631] = 0x07;
    }, "fuel 2000 is above the Triton's 1400"},
    CheckCase{"damage above the most", [](Fixture& f) { f.craft[616] = 121; }, "damage 121 is above the Barracuda's 120"},
    CheckCase{"damage below 0", [](Fixture& f) { f.craft[616] = 0x00, f.craft[617] = 0x80; }, "damage -32768 is below 0"},
    CheckCase{"a status the game does not use", [](Fixture& f) { f.craft[648] = 5; }, "status 5 is not one the game uses"},
    CheckCase{"a status with its high byte set", [](Fixture& f) { f.craft[649] = 1; },
              "status 256 is not one the game uses"},
    CheckCase{"a place other than base or under way", [](Fixture& f) { f.craft[554] = 2; },
              "place 2 is neither at its base nor under way"},
    CheckCase{"a weapon code beyond the weapons", [](Fixture& f) { f.craft[551] = 6; },
              "left weapon 6 is not a craft weapon"},
    CheckCase{"a Triton with a weapon", [](Fixture& f) { f.craft[550] = 0, f.craft[555] = 0xFF, f.craft[612] = 0; },
              "the Triton has no left weapon"},
    CheckCase{"a Hammerhead with a right weapon", [](Fixture& f) { f.craft[550] = 1, f.craft[630] = 60, f.craft[631] = 0; },
              "the Hammerhead has no right weapon"},
    CheckCase{"left ammo above the weapon's most", [](Fixture& f) { f.craft[552] = 7; },
              "left ammo 7 is above the Ajax Launcher's 6"},
    CheckCase{"left ammo below 0", [](Fixture& f) { f.craft[552] = 0xFE, f.craft[553] = 0xFF; }, "left ammo -2 is below 0"},
    CheckCase{"right ammo with its high byte set", [](Fixture& f) { f.craft[612] = 2, f.craft[613] = 1; },
              "right ammo 258 is above the Craft Gas Cannon's 200"},
    CheckCase{"ammo in an empty slot", [](Fixture& f) { f.craft[555] = 0xFF, f.craft[612] = 3; },
              "right ammo 3 is held with no right weapon"},
    CheckCase{"no home base", [](Fixture& f) { f.craft[632] = 0xFF, f.craft[633] = 0xFF; }, "it has no home base"},
    CheckCase{"a home base entry that is a sub", [](Fixture& f) { f.craft[632] = 1; },
              "its home base, entry 1 of loc.dat, is not a base"},
    CheckCase{"a home base entry beyond loc.dat", [](Fixture& f) { f.craft[632] = 50; },
              "its home base, entry 50 of loc.dat, is not a base"},
    CheckCase{"a home base entry naming no base record", [](Fixture& f) { f.craft[632] = 4, f.loc[81] = 8; },
              "its home base, entry 4 of loc.dat, is not a base"}));

} // namespace
