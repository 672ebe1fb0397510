/*
 * Checks the two rename commands, for a base and for the saved game, through the questions they
 * ask, the bytes they write and the header line built from those bytes. Each case puts a file of
 * the demo slot into a store, queues answers, runs the command and compares the name field and
 * everything around it with the file as loaded. The two differ in their limit: a base name takes
 * at most 14 characters of a 15-byte field, while a save name may fill all 25 bytes.
 */
#include "DemoGame.h"
#include "formats/BaseFile.h"
#include "session/base/BaseName.h"
#include "session/header/HeaderLines.h"
#include "formats/SaveInfoFile.h"
#include "session/header/SaveName.h"
#include "store/SavedGameFile.h"
#include "support/FakePrompter.h"
#include "support/SlotFiles.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both images start equal, which ExpectOnlyFieldChanged and the checks for a cancelled rename rely
// on.
SavedGameFile FileOf(FileId id)
{
    SavedGameFile file;
    file.loaded = DemoGame::MakeSlot(1)[id];
    file.working = file.loaded;
    return file;
}

// The range must lie inside the working bytes; nothing here checks it.
Bytes Field(const SavedGameFile& file, std::size_t at, std::size_t length)
{
    return {file.working.begin() + static_cast<std::ptrdiff_t>(at),
            file.working.begin() + static_cast<std::ptrdiff_t>(at + length)};
}

// The codes of an ASCII text, then zeros to the field's length.
Bytes Coded(const char* text, std::size_t length)
{
    // The text must not be longer than the field, or the copy would run past the vector. A text of
    // exactly that length leaves no zero at the end.
    Bytes bytes(length, 0);
    std::copy(text, text + std::strlen(text), bytes.begin());
    return bytes;
}

// Every question was the same input box, with the current name as default.
void ExpectAsked(const FakePrompter& prompter, std::size_t times, const char* prompt, const char* defaultText)
{
    // A failed assertion here leaves this helper, not the test that called it. The count comes
    // first because the loop would check nothing on an empty list.
    ASSERT_EQ(prompter.questions.size(), times);
    for (const auto& question : prompter.questions) {
        EXPECT_EQ(question.prompt, QString::fromLatin1(prompt));
        EXPECT_EQ(question.title, QStringLiteral("New Base Name"));
        EXPECT_EQ(question.defaultText, QString::fromLatin1(defaultText));
    }
}

// No byte outside the name field differs from the file as loaded.
void ExpectOnlyFieldChanged(const SavedGameFile& file, std::size_t at, std::size_t length)
{
    // Puts the loaded name back into a copy of the working bytes and expects the loaded file
    // again. Comparing whole vectors also catches a changed length.
    Bytes rest = file.working;
    const auto from = file.loaded.begin() + static_cast<std::ptrdiff_t>(at);
    std::copy(from, from + static_cast<std::ptrdiff_t>(length), rest.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(rest, file.loaded);
}

// Where the name of base 3 starts in the base file; its field covers offsets 592 to 606.
constexpr std::size_t Base3 = 592;

struct RenameCase {
    QStringList answers; // "" is Cancel
    bool renamed;
    Bytes field;   // the 15 name bytes after the command
    const char* line;
};

TEST(RenameBaseTest, AsksUntilTheNameFitsAndWritesAllFifteenBytes)
{
    // "Fifteen Letters" has 15 characters, one over the limit, so each case with it needs a second
    // answer. Three spaces count as a name. The letter â is stored as the single byte 0xE2.
    const RenameCase cases[] = {
        {{"Fourteen Chars"}, true, Coded("Fourteen Chars", 15), "Base Name: Fourteen Chars"},
        {{"Fifteen Letters", "Short"}, true, Coded("Short", 15), "Base Name: Short"},
        {{"   "}, true, Coded("   ", 15), "Base Name:    "},
        // A character without a code becomes a zero byte and ends the shown name.
        {{QString::fromUtf8("A\u4e2dBC")}, true, {'A', 0, 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "Base Name: A"},
        {{QString::fromUtf8("Bât")}, true, {'B', 0xE2, 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Base Name: Bât"},
        {{"Fifteen Letters", ""}, false, Coded("Abyss Watch", 15), "Base Name: Abyss Watch"},
        {{""}, false, Coded("Abyss Watch", 15), "Base Name: Abyss Watch"},
    };
    for (const RenameCase& c : cases) {
        FileStore store = StoreHolding(FileId::Base, FileOf(FileId::Base));
        SavedGameFile& base = store.File(FileId::Base);
        FakePrompter prompter;
        prompter.Answers(c.answers);
        EXPECT_EQ(RenameBase(store, 3, prompter), c.renamed) << c.answers.join('|').toStdString();
        // As many questions as answers means each answer was taken and nothing was asked after the
        // last. The default stays the stored name even after a refusal.
        ExpectAsked(prompter, static_cast<std::size_t>(c.answers.size()),
                    "What would you like the new base name to be?\n(remember it cannot exceed 14 characters)",
                    "Abyss Watch");
        EXPECT_EQ(Field(base, Base3, 15), c.field);
        EXPECT_EQ(HeaderLine::BaseNameLine(base.working, 3), QString::fromUtf8(c.line));
        EXPECT_EQ(base.changed, c.renamed);
        ExpectOnlyFieldChanged(base, Base3, 15);
    }
}

TEST(RenameBaseTest, AFullNameIsOfferedWholeAndTheDefaultRewritesTheField)
{
    FileStore store = StoreHolding(FileId::Base, FileOf(FileId::Base));
    SavedGameFile& base = store.File(FileId::Base);
    // This name fills all 15 bytes, so no zero ends it and the reader has to stop at the field's
    // end.
    DemoGame::SetBaseName(base.working, 3, "Fifteen Letters");
    // Makes the full name the loaded state, so the comparison below shows what RenameBase did and
    // not this setup.
    base.loaded = base.working;
    FakePrompter prompter;
    // Accepting the offered name as it stands is refused, since its 15 characters exceed the 14
    // allowed; the second answer cancels.
    prompter.Answers({"Fifteen Letters", ""});
    EXPECT_FALSE(RenameBase(store, 3, prompter));
    EXPECT_EQ(prompter.questions.at(0).defaultText, QStringLiteral("Fifteen Letters"));
    EXPECT_EQ(prompter.questions.at(1).defaultText, QStringLiteral("Fifteen Letters"));
    EXPECT_EQ(base.working, base.loaded);
    EXPECT_FALSE(base.changed);

    // OK on the default pads the field, clearing what stood after the name's zero byte.
    DemoGame::SetBaseName(base.working, 3, "Reef");
    // Offset 7 lies behind "Reef" and its zero at offset 4, so this byte is not part of the
    // offered name but must be gone after the rename.
    base.working[Base3 + 7] = 'q';
    FakePrompter again;
    again.Answer(QStringLiteral("Reef"));
    EXPECT_TRUE(RenameBase(store, 3, again));
    EXPECT_EQ(again.questions.at(0).defaultText, QStringLiteral("Reef"));
    EXPECT_EQ(Field(base, Base3, 15), Coded("Reef", 15));
    EXPECT_TRUE(base.changed);
}

TEST(RenameSaveTest, WritesTheTwentyFiveNameBytesAndNothingElse)
{
    const std::size_t at = SaveInfoFile::NameOffset;
    // Exactly 25 letters, the longest name accepted; adding "Z" makes 26 and brings the box back.
    const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    struct Case {
        QStringList answers;
        bool renamed;
        Bytes field;
        const char* line; // the rebuilt line, for the demo's date 9:05 Apr 11 2040
    };
    // The é of "Café" is stored as byte 233, but the rebuilt line ends the name before it and
    // shows "Caf".
    const Case cases[] = {
        {{full}, true, Coded("ABCDEFGHIJKLMNOPQRSTUVWXY", 25),
         "Save Info:  ABCDEFGHIJKLMNOPQRSTUVWXY  9:05  Apr 11 2040"},
        {{full + "Z", "Moon"}, true, Coded("Moon", 25), "Save Info:  Moon   9:05  Apr 11 2040"},
        {{QString::fromUtf8("Café")}, true, {'C', 'a', 'f', 233, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "Save Info:  Caf   9:05  Apr 11 2040"},
        {{full + "Z", ""}, false, Coded("Atlantis Campaign", 25), nullptr},
    };
    for (const Case& c : cases) {
        FileStore store = StoreHolding(FileId::SaveInfo, FileOf(FileId::SaveInfo));
        SavedGameFile& saveInfo = store.File(FileId::SaveInfo);
        FakePrompter prompter;
        prompter.Answers(c.answers);
        EXPECT_EQ(RenameSave(store, prompter), c.renamed);
        // The box has the same title for both commands, so the helper serves here too.
        ExpectAsked(prompter, static_cast<std::size_t>(c.answers.size()),
                    "What would you like the new save game name to be?\n(remember it cannot exceed 25 characters)",
                    "Atlantis Campaign");
        EXPECT_EQ(Field(saveInfo, at, 25), c.field);
        EXPECT_EQ(saveInfo.changed, c.renamed);
        // The cancelled case has no rebuilt line to compare.
        if (c.line) {
            EXPECT_EQ(RenamedSaveInfoLine(saveInfo.working), QString::fromUtf8(c.line));
        }
        ExpectOnlyFieldChanged(saveInfo, at, 25);
    }
}

} // namespace
