/*
 * Checks how store counts and staff numbers are located in base.dat, shown, edited and written
 * back. A patterned image goes into a model, edits are made for one chosen base at a time, and a
 * commit puts them into an image that is then compared byte by byte with a copy taken beforehand.
 * The model holds the edits of several bases until that commit. Tables of cases cover the item
 * layout, signed counts, count limits and staff floors, and the last test drives the same model
 * through an editing session, from opening to OK or Cancel.
 */
#include "formats/BaseFile.h"
#include "formats/BaseStores.h"
#include "session/EditorSession.h"
#include "session/tables/StoresModel.h"

#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Image = std::vector<std::uint8_t>;

// A base.dat of the game's length whose every byte differs from its
// neighbours, with bases 1 (no name), 2 and 5 in use.
Image Fixture(std::size_t length = 2368)
{
    // The default 2368 bytes are eight records of 296, so base 2 starts at 296, base 5 at 4 * 296
    // = 1184 and base 8 at 2072.
    Image image(length);
    // The step of 7 is odd, so the pattern takes 256 bytes to repeat and a read from a wrong
    // offset nearby gives a wrong number. Byte 16 holds 16 * 7 + 3 = 115, byte 17 holds 122.
    for (std::size_t at = 0; at < length; ++at)
        image[at] = static_cast<std::uint8_t>(at * 7 + 3);
    // Clearing the first 15 bytes of a record blanks its name; with the pattern left there, the
    // unused bases would seem to have names. The bound also clears a record that is cut short near
    // its end, as base 8's is at length 2362.
    for (std::size_t record = 0; record + 15 <= length; record += 296)
        std::memset(image.data() + record, 0, 15);
    std::memcpy(image.data() + 296, "Coral Ridge", 11);
    std::memcpy(image.data() + 1184, "Abyss Watch", 11);
    return image;
}

QModelIndex CountOf(const StoresModel& model, int row)
{
    return model.index(row, StoresModel::CountColumn);
}

// Rows are packed while slots have gaps, so the two agree up to row 45 and drift apart after it:
// row 46 is slot 49, row 73 is slot 80.
struct ItemCase {
    int row;
    int slot;
    std::size_t offset; // in the record
    const char* name;
};

class StoreItemTable : public testing::TestWithParam<ItemCase> {};

TEST_P(StoreItemTable, RowSlotOffsetAndName)
{
    const ItemCase& c = GetParam();
    const auto items = BaseStores::OfferedItems();
    // Fatal, because the lines below index the list by row and would run past the end of a shorter
    // one.
    ASSERT_EQ(items.size(), 90u);
    EXPECT_EQ(items[static_cast<std::size_t>(c.row)].slot, c.slot);
    EXPECT_STREQ(items[static_cast<std::size_t>(c.row)].name, c.name);
    EXPECT_TRUE(BaseStores::Offered(c.slot));
    EXPECT_EQ(BaseStores::CountAt(1, c.slot), c.offset);
    EXPECT_EQ(BaseStores::CountAt(8, c.slot), 2072 + c.offset);

    const Image image = Fixture();
    // A fresh model starts on base 1, whose record begins at byte 0, so an offset in the record is
    // also an offset in the image here.
    const StoresModel model(image);
    EXPECT_EQ(StoresModel::SlotOfRow(c.row), c.slot);
    EXPECT_EQ(model.index(c.row, StoresModel::ItemColumn).data().toString(), QString::fromLatin1(c.name));
    // Counts are two bytes, low byte first, read as signed. For slot 1 the pattern gives 0x81 and
    // 0x88 at 0x12, which is 34945, and the model must show 34945 - 65536 = -30591.
    const int stored = image[c.offset] | image[c.offset + 1] << 8;
    EXPECT_EQ(CountOf(model, c.row).data().toInt(), stored > 32767 ? stored - 65536 : stored);
}

// The offsets follow 0x10 + 2 * slot, for instance slot 49 at 0x10 + 98 = 0x72. Being written out,
// they check that formula independently. Slots 46 to 48 and 76 to 79 are absent.
INSTANTIATE_TEST_SUITE_P(Items, StoreItemTable, testing::Values(
    ItemCase{0, 0, 0x10, "Ajax Launcher"},
    ItemCase{1, 1, 0x12, "D.U.P. Head Launcher"},
    ItemCase{2, 2, 0x14, "Craft Gas Cannon"},
    ItemCase{3, 3, 0x16, "P.W.T. Cannon"},
    ItemCase{4, 4, 0x18, "Gauss Cannon"},
    ItemCase{5, 5, 0x1A, "Sonic Oscillator"},
    ItemCase{6, 6, 0x1C, "Ajax Torpedoes"},
    ItemCase{7, 7, 0x1E, "D.U.P. Head Torpedoes"},
    ItemCase{8, 8, 0x20, "Gas Rounds (x50)"},
    ItemCase{9, 9, 0x22, "P.W.T. Ammo"},
    ItemCase{10, 10, 0x24, "Coelacanth/G. Cannon"},
    ItemCase{11, 11, 0x26, "Coelacanth/Aqua Jet"},
    ItemCase{12, 12, 0x28, "Coelacanth/Gauss"},
    ItemCase{13, 13, 0x2A, "Displacer/Sonic"},
    ItemCase{14, 14, 0x2C, "Displacer/P.W.T."},
    ItemCase{15, 15, 0x2E, "Dart Gun"},
    ItemCase{16, 16, 0x30, "Dart Clip"},
    ItemCase{17, 17, 0x32, "Jet Harpoon"},
    ItemCase{18, 18, 0x34, "Harpoon Clip"},
    ItemCase{19, 19, 0x36, "Gas Cannon"},
    ItemCase{20, 20, 0x38, "GC-AP Bolts"},
    ItemCase{21, 21, 0x3A, "GC-HE Bolts"},
    ItemCase{22, 22, 0x3C, "GC-Phosphorous Bolts"},
    ItemCase{23, 23, 0x3E, "Hydro-Jet Cannon"},
    ItemCase{24, 24, 0x40, "HJ-AP Ammo"},
    ItemCase{25, 25, 0x42, "HJ-HE Ammo"},
    ItemCase{26, 26, 0x44, "HJ-P Ammo"},
    ItemCase{27, 27, 0x46, "Torpedo Launcher"},
    ItemCase{28, 28, 0x48, "Small Torpedo"},
    ItemCase{29, 29, 0x4A, "Large Torpedo"},
    ItemCase{30, 30, 0x4C, "Phosphor Torpedo"},
    ItemCase{31, 31, 0x4E, "Gauss Pistol"},
    ItemCase{32, 32, 0x50, "Gauss Rifle"},
    ItemCase{33, 33, 0x52, "Heavy Gauss"},
    ItemCase{34, 34, 0x54, "Magna-Blast Grenade"},
    ItemCase{35, 35, 0x56, "Dye Grenade"},
    ItemCase{36, 36, 0x58, "Particle Disturbance Grenade"},
    ItemCase{37, 37, 0x5A, "Magna-Pack Explosive"},
    ItemCase{38, 38, 0x5C, "Particle Disturbance Sensor"},
    ItemCase{39, 39, 0x5E, "Medi-Kit"},
    ItemCase{40, 40, 0x60, "M.C. Disruptor"},
    ItemCase{41, 41, 0x62, "Thermal Tazer"},
    ItemCase{42, 42, 0x64, "Chemical-flare"},
    ItemCase{43, 43, 0x66, "Vibro Blade"},
    ItemCase{44, 44, 0x68, "Thermic Lance"},
    ItemCase{45, 45, 0x6A, "Heavy Thermic Lance"},
    ItemCase{46, 49, 0x72, "Sonic Cannon"},
    ItemCase{47, 50, 0x74, "Cannon Power Clip"},
    ItemCase{48, 51, 0x76, "Sonic-Blasta Rifle"},
    ItemCase{49, 52, 0x78, "Blasta Power Clip"},
    ItemCase{50, 53, 0x7A, "Sonic Pistol"},
    ItemCase{51, 54, 0x7C, "Pistol Power Clip"},
    ItemCase{52, 55, 0x7E, "Disruptor Pulse Launcher"},
    ItemCase{53, 56, 0x80, "Disruptor Ammo"},
    ItemCase{54, 57, 0x82, "Thermal Shok Launcher"},
    ItemCase{55, 58, 0x84, "Thermal Shok Bomb"},
    ItemCase{56, 59, 0x86, "Sonic Pulser"},
    ItemCase{57, 60, 0x88, "Zrbite"},
    ItemCase{58, 61, 0x8A, "M.C. Reader"},
    ItemCase{59, 62, 0x8C, "Gauss Pistol Clip"},
    ItemCase{60, 63, 0x8E, "Gauss Rifle Clip"},
    ItemCase{61, 64, 0x90, "Heavy Gauss Clip"},
    ItemCase{62, 65, 0x92, "Aquatoid Corpse"},
    ItemCase{63, 66, 0x94, "Gill Man Corpse"},
    ItemCase{64, 67, 0x96, "Lobster Man Corpse"},
    ItemCase{65, 68, 0x98, "Tasoth Corpse"},
    ItemCase{66, 69, 0x9A, "Calcinite Corpse"},
    ItemCase{67, 70, 0x9C, "Deep One Corpse"},
    ItemCase{68, 71, 0x9E, "Bio-Drone Corpse"},
    ItemCase{69, 72, 0xA0, "Tentaculat Corpse"},
    ItemCase{70, 73, 0xA2, "Triscene Corpse"},
    ItemCase{71, 74, 0xA4, "Hallucinoid Corpse"},
    ItemCase{72, 75, 0xA6, "Xarquid Corpse"},
    ItemCase{73, 80, 0xB0, "Ion-Beam Accelerators"},
    ItemCase{74, 81, 0xB2, "Magnetic Navigation"},
    ItemCase{75, 82, 0xB4, "Alien Sub Construction"},
    ItemCase{76, 83, 0xB6, "Alien Cryogenics"},
    ItemCase{77, 84, 0xB8, "Alien Cloning"},
    ItemCase{78, 85, 0xBA, "Alien Learning Arrays"},
    ItemCase{79, 86, 0xBC, "Alien Implanter"},
    ItemCase{80, 87, 0xBE, "Examination Room"},
    ItemCase{81, 88, 0xC0, "Aqua Plastics"},
    ItemCase{82, 89, 0xC2, "Alien Re-animation Zone"},
    ItemCase{83, 90, 0xC4, "Plastic Aqua-Armor"},
    ItemCase{84, 91, 0xC6, "Ion Armor"},
    ItemCase{85, 92, 0xC8, "Mag. Ion Armor"},
    ItemCase{86, 93, 0xCA, "Solid Harpoon Bolts"},
    ItemCase{87, 94, 0xCC, "Aqua Jet Torpedoes"},
    ItemCase{88, 95, 0xCE, "P.W. Torpedo"},
    ItemCase{89, 96, 0xD0, "Gauss Cannon Ammo"}));

TEST(StoreSlotsTest, SlotsThatNameNoItemAreNotOffered)
{
    for (int slot : {-1, 46, 47, 48, 76, 77, 78, 79, 97, 98})
        EXPECT_FALSE(BaseStores::Offered(slot)) << slot;
    // Engineers are the byte at 290 of a record and scientists the one after it: base 3 gives 2 *
    // 296 + 290 = 882, base 8 gives 2072 + 291 = 2363.
    EXPECT_EQ(BaseStores::EngineersAt(1), 290u);
    EXPECT_EQ(BaseStores::ScientistsAt(1), 291u);
    EXPECT_EQ(BaseStores::EngineersAt(3), 882u);
    EXPECT_EQ(BaseStores::ScientistsAt(8), 2363u);
}

// Every count and both staff numbers of every base in use changed at once:
// exactly the offered counts and the staff bytes of those bases change.
TEST(StoresModelTest, CommitWritesOnlyOfferedCountsAndStaffOfBasesInUse)
{
    Image image = Fixture();
    const Image before = image;
    StoresModel model(image);
    // Base 1 is in use although its name is blank; bases 3, 4 and 6 to 8, equally blank, are not.
    // Fatal, since the expected bytes below are laid out for exactly these three.
    ASSERT_EQ(model.Bases(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(model.BaseEntry(1), QStringLiteral("1: "));
    EXPECT_EQ(model.BaseEntry(2), QStringLiteral("2: Coral Ridge"));
    EXPECT_EQ(model.BaseEntry(5), QStringLiteral("5: Abyss Watch"));
    for (int base : model.Bases()) {
        ASSERT_TRUE(model.SetBase(base));
        // Both bytes of 30583 are 0x77, so one comparison per byte is enough below to tell whether
        // a write changes it.
        for (int row = 0; row < model.rowCount(); ++row)
            ASSERT_TRUE(model.setData(CountOf(model, row), 30583)); // 0x7777
        // A staff number has to fit one byte, so a base already at 255 could not be raised. In
        // this image the engineers start at 241, 9 and 81.
        if (model.Engineers() < 255) {
            ASSERT_TRUE(model.SetEngineers(model.Engineers() + 1));
        }
        ASSERT_TRUE(model.SetScientists(255));
    }
    ASSERT_TRUE(model.CommitInto(image));

    std::set<std::size_t> expected;
    for (std::size_t record : {0u, 296u, 1184u}) {
        // The ranges are slots 0 to 45, 49 to 75 and 80 to 96, two bytes a slot and inclusive at
        // both ends; slot 45, for example, ends at 0x6B. The gaps between them must come out of
        // the commit untouched.
        for (auto [from, to] : {std::pair{0x10u, 0x6Bu}, std::pair{0x72u, 0xA7u}, std::pair{0xB0u, 0xD1u}}) {
            for (std::size_t at = from; at <= to; ++at) {
                // A byte that already held 0x77 does not change when written, so it must not be
                // expected. This happens at byte 492, base 2's 0xC4, where 492 * 7 + 3 is 3447,
                // with 0x77 as its low byte.
                if (before[record + at] != 0x77)
                    expected.insert(record + at);
            }
        }
        if (before[record + 290] != 255)
            expected.insert(record + 290);
        // No check is needed here: the scientists start at 248, 16 and 88, so setting 255 changes
        // the byte in all three bases.
        expected.insert(record + 291);
    }
    std::set<std::size_t> changed;
    for (std::size_t at = 0; at < image.size(); ++at) {
        if (image[at] != before[at])
            changed.insert(at);
    }
    EXPECT_EQ(changed, expected);
    for (std::size_t at : expected) {
        // The remainder by 296 is the offset in the record. Counts end before 0xD4, so this leaves
        // out the staff bytes, which hold other values.
        if (at % 296 < 0xD4) {
            EXPECT_EQ(image[at], 0x77) << at;
        }
    }
    EXPECT_EQ(image[296 + 291], 255);
}

// Two stored bytes, low first, and the number that both cell roles must give: 0x9C with 0xFF is
// 65436, shown as 65436 - 65536 = -100.
struct SignedCase {
    std::uint8_t low;
    std::uint8_t high;
    int shown;
};

class SignedCounts : public testing::TestWithParam<SignedCase> {};

TEST_P(SignedCounts, ShownAsRead)
{
    const SignedCase& c = GetParam();
    Image image = Fixture();
    image[296 + 0x72] = c.low; // base 2, Sonic Cannon (row 46)
    image[296 + 0x73] = c.high;
    StoresModel model(image);
    ASSERT_TRUE(model.SetBase(2));
    EXPECT_EQ(CountOf(model, 46).data(Qt::DisplayRole), QVariant(c.shown));
    EXPECT_EQ(CountOf(model, 46).data(Qt::EditRole), QVariant(c.shown));
    // Nothing edited: nothing to write, however odd the value.
    EXPECT_FALSE(model.Changed());
    const Image before = image;
    // A negative count could not be typed in, yet one found in the file must survive a commit
    // unchanged.
    EXPECT_FALSE(model.CommitInto(image));
    EXPECT_EQ(image, before);
}

INSTANTIATE_TEST_SUITE_P(Values, SignedCounts, testing::Values(
    SignedCase{0x00, 0x00, 0}, SignedCase{0x01, 0x00, 1}, SignedCase{0x39, 0x30, 12345},
    SignedCase{0xFF, 0x7F, 32767}, SignedCase{0x00, 0x80, -32768}, SignedCase{0xFF, 0xFF, -1},
    SignedCase{0x9C, 0xFF, -100}));

struct LimitCase {
    QVariant typed;
    bool accepted;
    std::uint8_t low; // the bytes written when accepted
    std::uint8_t high;
};

class CountLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(CountLimits, ZeroTo32767AreWrittenLittleEndian)
{
    const LimitCase& c = GetParam();
    Image image = Fixture();
    // Starting from -100 makes an accepted entry visible, since no accepted value is negative, and
    // shows that a refused one, even -100 itself, leaves the stored bytes alone.
    image[0xA4] = 0x9C; // base 1, Hallucinoid Corpse (row 71): -100
    image[0xA5] = 0xFF;
    const Image before = image;
    StoresModel model(image);
    EXPECT_EQ(model.setData(CountOf(model, 71), c.typed), c.accepted);
    model.CommitInto(image);
    EXPECT_EQ(image[0xA4], c.accepted ? c.low : 0x9C);
    EXPECT_EQ(image[0xA5], c.accepted ? c.high : 0xFF);
    // With the two edited bytes put back, the whole image must match the copy, so a write to any
    // neighbour would show.
    image[0xA4] = before[0xA4];
    image[0xA5] = before[0xA5];
    EXPECT_EQ(image, before);
}

// 32767 is the largest signed 16-bit number, stored as 0xFF 0x7F. 65536 would turn into 0 if it
// were cut to 16 bits, and text such as 12abc must fail as a whole instead of giving 12.
INSTANTIATE_TEST_SUITE_P(Values, CountLimits, testing::Values(
    LimitCase{0, true, 0x00, 0x00}, LimitCase{1, true, 0x01, 0x00}, LimitCase{255, true, 0xFF, 0x00},
    LimitCase{256, true, 0x00, 0x01}, LimitCase{32767, true, 0xFF, 0x7F}, LimitCase{32768, false, 0, 0},
    LimitCase{-1, false, 0, 0}, LimitCase{-100, false, 0, 0}, LimitCase{65536, false, 0, 0},
    LimitCase{QStringLiteral("12abc"), false, 0, 0}, LimitCase{QVariant(), false, 0, 0}));

TEST(StoresModelTest, OnlyTheCountColumnIsEditable)
{
    Image image = Fixture();
    const Image before = image;
    StoresModel model(image);
    EXPECT_TRUE(model.flags(CountOf(model, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, StoresModel::ItemColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, StoresModel::ItemColumn), 5));
    EXPECT_FALSE(model.setData(CountOf(model, 0), 5, Qt::DisplayRole));
    EXPECT_FALSE(model.CommitInto(image));
    EXPECT_EQ(image, before);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Item"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Count"));
}

struct StaffCase {
    std::uint8_t opening;
    int set;
    bool accepted;
};

class StaffFloors : public testing::TestWithParam<StaffCase> {};

TEST_P(StaffFloors, RaisedButNeverBelowTheOpeningNumber)
{
    const StaffCase& c = GetParam();
    Image image = Fixture();
    image[1184 + 290] = c.opening; // base 5
    image[1184 + 291] = c.opening;
    StoresModel model(image);
    ASSERT_TRUE(model.SetBase(5));
    EXPECT_EQ(model.LeastEngineers(), c.opening);
    EXPECT_EQ(model.LeastScientists(), c.opening);
    EXPECT_EQ(model.SetEngineers(c.set), c.accepted);
    EXPECT_EQ(model.SetScientists(c.set), c.accepted);
    const int expected = c.accepted ? c.set : c.opening;
    EXPECT_EQ(model.Engineers(), expected);
    EXPECT_EQ(model.Scientists(), expected);
    // Acceptance and change are separate: setting 12 over 12 is accepted, yet the commit has
    // nothing to write and returns false.
    EXPECT_EQ(model.CommitInto(image), expected != c.opening);
    EXPECT_EQ(image[1184 + 290], expected);
    EXPECT_EQ(image[1184 + 291], expected);
}

// Both ends are inclusive: with 12 in the file, 12 and 255 pass while 11 and 256 fail. An opening
// number of 255 leaves just one possible value.
INSTANTIATE_TEST_SUITE_P(Values, StaffFloors, testing::Values(
    StaffCase{12, 11, false}, StaffCase{12, 12, true}, StaffCase{12, 13, true}, StaffCase{12, 255, true},
    StaffCase{12, 256, false}, StaffCase{12, -1, false}, StaffCase{0, 0, true}, StaffCase{0, 40, true},
    StaffCase{255, 254, false}, StaffCase{255, 255, true}));

TEST(StoresModelTest, EditsOfEveryBaseAreKeptAcrossSwitchesAndCommittedTogether)
{
    Image image = Fixture();
    const Image before = image;
    StoresModel model(image);
    EXPECT_EQ(model.Base(), 1);
    ASSERT_TRUE(model.setData(CountOf(model, 28), 40)); // base 1, Small Torpedo at 0x48
    ASSERT_TRUE(model.SetBase(5));
    // The same row at base 5 reads 0x5B and 0x62 from the pattern, 25179, so 40 here would mean
    // that the edit leaked across bases.
    EXPECT_NE(CountOf(model, 28).data().toInt(), 40);
    ASSERT_TRUE(model.setData(CountOf(model, 59), 300)); // base 5, Gauss Pistol Clip at 0x8C
    ASSERT_TRUE(model.SetEngineers(model.Engineers() + 3));
    ASSERT_TRUE(model.SetBase(1));
    EXPECT_EQ(CountOf(model, 28).data().toInt(), 40);
    ASSERT_TRUE(model.SetBase(5));
    EXPECT_EQ(CountOf(model, 59).data().toInt(), 300);
    EXPECT_EQ(model.Engineers(), before[1184 + 290] + 3);

    // Bases not in use cannot be chosen.
    for (int base : {0, 3, 4, 6, 7, 8, 9})
        EXPECT_FALSE(model.SetBase(base)) << base;
    EXPECT_EQ(model.Base(), 5);

    ASSERT_TRUE(model.Changed());
    ASSERT_TRUE(model.CommitInto(image));
    std::vector<std::size_t> changed;
    for (std::size_t at = 0; at < image.size(); ++at) {
        if (image[at] != before[at])
            changed.push_back(at);
    }
    // The order is ascending because the scan runs from the first byte to the last. Both bytes of
    // a count appear, since 40 is 0x28 0x00 and 300 is 0x2C 0x01, and none of these matches what
    // the pattern held there.
    std::vector<std::size_t> expected = {0x48, 0x49, 1184 + 0x8C, 1184 + 0x8D, 1184 + 290};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(image[0x48], 40);
    EXPECT_EQ(image[0x49], 0);
    EXPECT_EQ(image[1184 + 0x8C], 0x2C);
    EXPECT_EQ(image[1184 + 0x8D], 0x01);
}

TEST(StoresModelTest, AnEditTakenBackIsNoChange)
{
    Image image = Fixture();
    // A small known count is needed: the pattern holds 0x9D 0xA4 here, a negative number that
    // could not be typed back.
    image[0x16] = 0x05; // base 1, P.W.T. Cannon (row 3): 5
    image[0x17] = 0x00;
    const Image before = image;
    StoresModel model(image);
    ASSERT_TRUE(model.setData(CountOf(model, 3), 6));
    ASSERT_TRUE(model.SetEngineers(model.Engineers() + 1));
    EXPECT_TRUE(model.Changed());
    ASSERT_TRUE(model.setData(CountOf(model, 3), 5));
    // The floor is the number read from the file and not the last one set, so a raise can be
    // undone all the way.
    ASSERT_TRUE(model.SetEngineers(model.LeastEngineers()));
    EXPECT_FALSE(model.Changed());
    EXPECT_FALSE(model.CommitInto(image));
    EXPECT_EQ(image, before);
}

// base.dat is read from 2362 bytes on: base 8's record then ends at its last
// days byte, and its staff cannot be edited. Its counts still can.
TEST(StoresModelTest, AShortFileHasNoStaffForBaseEight)
{
    // Base 8 starts at 2072, and 2072 + 290 = 2362, so its engineers byte would be the first one
    // past the end.
    Image image = Fixture(2362);
    std::memcpy(image.data() + 2072, "Last Hope", 9);
    const Image before = image;
    StoresModel model(image);
    ASSERT_EQ(model.Bases(), (std::vector<int>{1, 2, 5, 8}));
    ASSERT_TRUE(model.SetBase(8));
    EXPECT_FALSE(model.HasStaff());
    EXPECT_FALSE(model.SetEngineers(10));
    EXPECT_FALSE(model.SetScientists(10));
    ASSERT_TRUE(model.setData(CountOf(model, 89), 5)); // Gauss Cannon Ammo at 0xD0
    ASSERT_TRUE(model.CommitInto(image));
    ASSERT_EQ(image.size(), 2362u);
    EXPECT_EQ(image[2072 + 0xD0], 5);
    EXPECT_EQ(image[2072 + 0xD1], 0);
    image[2072 + 0xD0] = before[2072 + 0xD0];
    image[2072 + 0xD1] = before[2072 + 0xD1];
    EXPECT_EQ(image, before);
    ASSERT_TRUE(model.SetBase(2));
    EXPECT_TRUE(model.HasStaff());
}

TEST(StoresModelTest, AnImageTooShortForBaseDatOffersNothing)
{
    // 2361 is one byte below the least length. The fill 0x41 is a letter, so names would be there
    // to find, and the empty list comes from the length alone.
    for (std::size_t length : {0u, 1u, 296u, 2361u}) {
        Image image(length, 0x41);
        const Image before = image;
        StoresModel model(image);
        EXPECT_TRUE(model.Bases().empty()) << length;
        EXPECT_EQ(model.rowCount(), 0) << length;
        EXPECT_FALSE(model.setData(CountOf(model, 0), 5)) << length;
        EXPECT_FALSE(model.SetEngineers(200)) << length;
        EXPECT_FALSE(model.Changed()) << length;
        EXPECT_FALSE(model.CommitInto(image)) << length;
        EXPECT_EQ(image, before) << length;
    }
    // Edits of a whole file are not written into a shorter one.
    const Image whole = Fixture();
    StoresModel model(whole);
    ASSERT_TRUE(model.setData(CountOf(model, 0), 5));
    // Byte 16, where the edit belongs, exists in these 1000 bytes, yet the commit is refused as a
    // whole instead of writing what fits.
    Image shorter(1000, 0);
    EXPECT_FALSE(model.CommitInto(shorter));
    EXPECT_EQ(shorter, Image(1000, 0));
}

// The dialog's lifecycle as session operations: it opens only on a loaded
// game, on the current base; OK with a change marks base.dat changed and
// enables Save, OK without one and Cancel write nothing.
TEST(StoresSessionTest, OkCommitsOnlyAChangeOfALoadedGame)
{
    TempGame game;
    game.WriteSlot(1);
    FakePrompter prompter;
    EditorSession session(prompter);
    EXPECT_TRUE(session.OpenStores().None());
    EXPECT_EQ(session.Stores(), nullptr);
    EXPECT_TRUE(session.StoresOk().None());
    ASSERT_FALSE(session.LoadGame().None());
    // A reference into the store, so the later checks see what the session does to the file; the
    // copy below keeps the loaded bytes.
    SavedGameFile& base = session.Store().File(FileId::Base);
    const Image loaded = base.working;

    ASSERT_EQ(session.OpenStores(), Changes(Change::Stores));
    EXPECT_EQ(session.StoresOk(), Changes(Change::Stores));
    EXPECT_EQ(session.Stores(), nullptr);
    EXPECT_FALSE(base.changed);
    EXPECT_FALSE(session.SaveEnabled());

    // An edit cancelled writes nothing.
    ASSERT_EQ(session.OpenStores(), Changes(Change::Stores));
    ASSERT_TRUE(session.Stores()->setData(CountOf(*session.Stores(), 39), 77));
    EXPECT_EQ(session.StoresCancel(), Changes(Change::Stores));
    EXPECT_EQ(base.working, loaded);
    EXPECT_FALSE(base.changed);

    ASSERT_EQ(session.OpenStores(), Changes(Change::Stores));
    StoresModel& stores = *session.Stores();
    EXPECT_EQ(stores.Base(), 1);
    EXPECT_EQ(stores.BaseEntry(1), QStringLiteral("1: Atlantis"));
    ASSERT_TRUE(stores.setData(CountOf(stores, 39), 77)); // base 1, Medi-Kit at 0x5E
    EXPECT_EQ(session.StoresOk(), Change::Stores | Change::SaveState);
    EXPECT_TRUE(base.changed);
    EXPECT_TRUE(session.SaveEnabled());
    // 77 fits the low byte, so the high byte becomes 0; the rest must equal the loaded image.
    Image expected = loaded;
    expected[0x5E] = 77;
    expected[0x5F] = 0;
    EXPECT_EQ(base.working, expected);
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
