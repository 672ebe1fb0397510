#include "DemoGame.h"
#include "formats/SaveInfoFile.h"
#include "session/header/HeaderLines.h"
#include "session/header/SaveName.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name; // UTF-8, coded as the game codes it
    int year, month, day, hour, minute;
    const char* loaded;  // the line a load shows
    const char* renamed; // the line a rename rebuilds from the same bytes
};

class SaveInfoLines : public testing::TestWithParam<LineCase> {};

TEST_P(SaveInfoLines, LoadAndRenameBuildTheirOwnLines)
{
    const LineCase& c = GetParam();
    DemoGame::Image image = DemoGame::MakeSlot(1)[FileId::SaveInfo];
    DemoGame::SetSaveInfo(image, "", c.year, c.month, c.day, c.hour, c.minute);
    const QByteArray latin = QString::fromUtf8(c.name).toLatin1();
    std::copy(latin.begin(), latin.end(), image.begin() + SaveInfoFile::NameOffset);
    EXPECT_EQ(HeaderLine::SaveInfoLine(image), QString::fromUtf8(c.loaded));
    EXPECT_EQ(RenamedSaveInfoLine(image), QString::fromUtf8(c.renamed));
}

INSTANTIATE_TEST_SUITE_P(Examples, SaveInfoLines, testing::Values(
    LineCase{"MARS 1", 2040, 3, 15, 9, 5,
             "Save Info:  MARS 1  9:05  Apr 15 2040", "Save Info:  MARS 1   9:05  Apr 15 2040"},
    LineCase{"ABCDEFGHIJKLMNOPQRSTUVWXY", 1999, 0, 1, 0, 0,
             "Save Info:  ABCDEFGHIJKLMNOPQRSTUVWXY  0:00  Jan 1 1999",
             "Save Info:  ABCDEFGHIJKLMNOPQRSTUVWXY  0:00  Jan 1 1999"},
    LineCase{"", 2040, 9, 30, 23, 7, "Save Info:    23:07  Oct 30 2040", "Save Info:     23:07  Oct 30 2040"},
    LineCase{"Moon", 2041, 10, 2, 12, 59, "Save Info:  Moon  12:59  Nov 2 2041", "Save Info:  Moon   12:59  Nov 2 2041"},
    LineCase{"Moon", 2041, 11, 2, 12, 59, "Save Info:  Moon  12:59  Dec 2 2041", "Save Info:  Moon   12:59  Dec 2 2041"},
    LineCase{"Moon", 2041, 12, 2, 12, 59, "Save Info:  Moon  12:59   2 2041", "Save Info:  Moon   12:59   2 2041"},
    LineCase{"Old", -32768, 5, 9, 1, 2, "Save Info:  Old  1:02  June 9 -32768", "Save Info:  Old   1:02  June 9 -32768"},
    // A character outside printable ASCII ends the name only in the renamed line.
    LineCase{"Café Noir", 1999, 8, 1, 9, 5, "Save Info:  Café Noir  9:05  Sept 1 1999",
             "Save Info:  Caf   9:05  Sept 1 1999"}));

// The year bytes as the game stores them, and the first zero byte ending the name.
TEST(SaveInfoLineTest, ReadsTheBytesThemselves)
{
    DemoGame::Image image = DemoGame::MakeSlot(1)[FileId::SaveInfo];
    DemoGame::SetSaveInfo(image, "AB", 2040, 3, 15, 9, 5);
    image[SaveInfoFile::NameOffset + 3] = 'Z'; // after the zero byte: not shown
    image[SaveInfoFile::YearOffset] = 0xCF;
    image[SaveInfoFile::YearOffset + 1] = 0x07;
    EXPECT_EQ(HeaderLine::SaveInfoLine(image), QStringLiteral("Save Info:  AB  9:05  Apr 15 1999"));
    image[SaveInfoFile::YearOffset] = 0x00;
    image[SaveInfoFile::YearOffset + 1] = 0x80;
    EXPECT_EQ(SaveInfoFile::DateTimeText(image), QStringLiteral("  9:05  Apr 15 -32768"));
}

} // namespace
