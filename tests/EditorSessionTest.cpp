// The editing session on its own, as both windows call it: what each command
// reports changed (all a view redraws), and the commands a window does not
// offer in the present state doing nothing at all.
#include "session/EditorSession.h"
#include "session/tables/StoresModel.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Field = CountryField;

// Slot 2: the demo's second game with bases 1 and 2 in use and base 3 not.
DemoGame::Slot TwoBases()
{
    // An empty name is what takes base 3 out of use: the tests below find it not selectable and
    // its button reading "not in use". Each call builds the slot anew, so a test can compare a
    // second copy with the game the fixture wrote.
    DemoGame::Slot slot = DemoGame::MakeSlot(2);
    // Held by reference, so that the two names go into the slot that is returned and not into a
    // copy of its base file.
    auto& base = slot[FileId::Base];
    DemoGame::SetBaseName(base, 2, "Second");
    DemoGame::SetBaseName(base, 3, "");
    return slot;
}

// Everything on disk below the game folder: names and contents.
std::map<QString, std::vector<std::uint8_t>> Listing(const QString& dir)
{
    // A map keeps its entries sorted by name, so two listings compare equal whatever order the
    // folder gives its files in.
    std::map<QString, std::vector<std::uint8_t>> files;
    // Without NoDotAndDotDot the listing would contain the folder itself and its parent, and the
    // recursion below would not end.
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir()) {
            // A file in a subfolder is entered under its path from the folder listed, such as
            // GAME_2/BASE.DAT, so files of the same name in two slots stay apart. A folder with no
            // files in it leaves no entry.
            for (const auto& [name, bytes] : Listing(info.filePath()))
                files[info.fileName() + u'/' + name] = bytes;
        } else {
            // The whole contents are kept and no time stamp, so a file rewritten with the same
            // bytes counts as unchanged.
            files[info.fileName()] = TempGame::ReadFile(info.filePath());
        }
    }
    return files;
}

// One command to try on a session. The name serves only to tell in a failed check which command it
// was.
struct Command {
    const char* name;
    // The session comes in as an argument and is not captured, so one list of commands serves the
    // session of every test.
    std::function<Changes(EditorSession&)> run;
};

// Every command but Load Game, About and the slot choice.
const std::vector<Command>& EditingCommands()
{
    // Built at the first call and shared from then on. The arguments are ones the session accepts
    // when the command is on offer, such as base 2, which is in use, so a refusal comes from the
    // state of the session and not from a bad number.
    static const std::vector<Command> commands = {
        {"Load (back to the slot choice)", [](EditorSession& s) { return s.BackToSlotChoice(); }},
        {"base button 2", [](EditorSession& s) { return s.SelectBase(2); }},
        {"grid button", [](EditorSession& s) { return s.OpenCell(7); }},
        {"facility pick", [](EditorSession& s) { return s.PickFacility(2); }},
        {"days pick", [](EditorSession& s) { return s.PickDays(5); }},
        {"Apply", [](EditorSession& s) { return s.ApplyChange(); }},
        {"Cancel", [](EditorSession& s) { return s.CancelChange(); }},
        {"Money Amount", [](EditorSession& s) { return s.ChangeMoney(); }},
        {"Base Name", [](EditorSession& s) { return s.ChangeBaseName(); }},
        {"Save Name", [](EditorSession& s) { return s.ChangeSaveName(); }},
        {"Fill UFOPedia", [](EditorSession& s) { return s.RunUnlock(Unlock::Command::FillUfopedia); }},
        {"Allow All Production", [](EditorSession& s) { return s.RunUnlock(Unlock::Command::AllowAllProduction); }},
        {"Allow All Facilities", [](EditorSession& s) { return s.RunUnlock(Unlock::Command::AllowAllFacilities); }},
        {"Save", [](EditorSession& s) { return s.Save(true); }},
        {"Diplomacy Editor", [](EditorSession& s) { return s.OpenDiplomacy(); }},
        {"Base Stores", [](EditorSession& s) { return s.OpenStores(); }},
        {"Aquanauts", [](EditorSession& s) { return s.OpenAquanauts(); }},
    };
    return commands;
}

const std::vector<Command>& DiplomacyCommands()
{
    // Row 3 is within the list of countries, so these are refused only because the diplomacy
    // window is not open.
    static const std::vector<Command> commands = {
        {"status", [](EditorSession& s) { return s.EditStatus(3); }},
        {"funding", [](EditorSession& s) { return s.EditAmount(3, Field::Funding); }},
        {"change", [](EditorSession& s) { return s.EditAmount(3, Field::Change); }},
        {"OK", [](EditorSession& s) { return s.DiplomacyOk(); }},
        {"Cancel", [](EditorSession& s) { return s.DiplomacyCancel(); }},
    };
    return commands;
}

// Gives each test its own game folder, prompter and session, with the game in slot 2. Nothing is
// loaded until a test calls Load, so a test can also look at the session before any game.
class EditorSessionTest : public testing::Test {
protected:
    EditorSessionTest() { game.WriteSlot(2, TwoBases()); }

    // An ASSERT that fails in here ends only this helper, not the test that called it; the test
    // still counts as failed.
    void Load()
    {
        // A new session stands at slot 1, so choosing 2 is a real change and is reported as the
        // slot alone.
        ASSERT_EQ(session.ChooseSlot(2), Changes(Change::Slot));
        ASSERT_FALSE(session.LoadGame().None());
        ASSERT_TRUE(prompter.messages.empty());
    }

    // Runs commands that must do nothing: no change reported, nothing asked or
    // told, no byte in memory or on disk different.
    void ExpectNothingDone(const std::vector<Command>& commands)
    {
        // Both pictures, of the disk and of the files in memory, have to be taken before the first
        // command runs. The prompter is not reset here, so a question or message from an earlier
        // step of the test would fail the checks below.
        const auto disk = Listing(game.Dir());
        std::vector<SavedGameFile> files;
        // The vector holds copies. References into the store would change along with it, and the
        // comparison below could not fail.
        for (std::size_t i = 0; i < FileCount; ++i)
            files.push_back(session.Store().File(static_cast<FileId>(i)));
        const bool loaded = session.GameLoaded();
        const bool saveEnabled = session.SaveEnabled();
        // The commands run one after another on the same session with nothing restored in between,
        // so one that does act can make later ones fail too: read the first failure first. EXPECT
        // rather than ASSERT lets the rest of the list still be tried.
        for (const Command& command : commands) {
            EXPECT_TRUE(command.run(session).None()) << command.name;
            EXPECT_TRUE(prompter.questions.empty()) << command.name;
            EXPECT_TRUE(prompter.messages.empty()) << command.name;
        }
        // Compared once, after the whole list, so a difference here names the file by its index
        // but not the command that made it. The changed flag is checked too, since a file can be
        // marked as edited with its bytes the same.
        for (std::size_t i = 0; i < FileCount; ++i) {
            const SavedGameFile& file = session.Store().File(static_cast<FileId>(i));
            EXPECT_EQ(file.working, files[i].working) << i;
            EXPECT_EQ(file.changed, files[i].changed) << i;
        }
        EXPECT_EQ(Listing(game.Dir()), disk);
        EXPECT_EQ(session.GameLoaded(), loaded);
        EXPECT_EQ(session.SaveEnabled(), saveEnabled);
    }

    // The order matters: members are built from the top and destroyed from the bottom, so the
    // prompter exists before the session that is given it and is still there when the session
    // goes.
    TempGame game;
    FakePrompter prompter;
    EditorSession session{prompter};
};

TEST_F(EditorSessionTest, WithNoGameOnlyTheSlotChoiceLoadAndAboutDoAnything)
{
    ExpectNothingDone(EditingCommands());
    ExpectNothingDone(DiplomacyCommands());
    EXPECT_EQ(session.SaveLine(), QStringLiteral("Save Info:  "));
    EXPECT_EQ(session.MoneyLine(), QStringLiteral("Money: "));
    EXPECT_EQ(session.BaseLine(), QStringLiteral("Base Name: "));
    // The grid and the base buttons before any game: no caption, read by their place.
    EXPECT_EQ(session.CellCaption(0), QString());
    // Cells count from 0 along rows of six, while the spoken place counts from 1: 8 / 6 + 1 is row
    // 2, and 8 % 6 + 1 is column 3.
    EXPECT_EQ(session.CellSpokenName(8), QStringLiteral("Row 2, column 3"));
    EXPECT_EQ(session.BaseButtonName(3), QStringLiteral("Show Base 3"));
    EXPECT_EQ(session.DiplomacyCaption(0, Field::Status), QString());
    EXPECT_FALSE(session.GameShown());
    // Slots outside 1 to 10 are never chosen.
    for (int slot : {0, 11, -1})
        EXPECT_TRUE(session.ChooseSlot(slot).None()) << slot;
    // A slot out of range is refused and not moved to the nearest valid one: after 11 the session
    // is still at the slot it started with.
    EXPECT_EQ(session.Slot(), 1);
}

TEST_F(EditorSessionTest, CommandsTheWindowsDoNotOfferDoNothing)
{
    Load();
    // Nothing to save yet, no panel open, a base not in use, places off the grid and the lists.
    ExpectNothingDone({
        {"Save", [](EditorSession& s) { return s.Save(true); }},
        {"Apply", [](EditorSession& s) { return s.ApplyChange(); }},
        {"Cancel", [](EditorSession& s) { return s.CancelChange(); }},
        {"facility pick", [](EditorSession& s) { return s.PickFacility(0); }},
        {"base button 3", [](EditorSession& s) { return s.SelectBase(3); }},
        {"base 9", [](EditorSession& s) { return s.SelectBase(9); }},
        {"cell 36", [](EditorSession& s) { return s.OpenCell(36); }},
        {"cell -1", [](EditorSession& s) { return s.OpenCell(-1); }},
        {"another slot", [](EditorSession& s) { return s.ChooseSlot(3); }},
        {"Load Game again", [](EditorSession& s) { return s.LoadGame(); }},
        {"OK on no stores dialog", [](EditorSession& s) { return s.StoresOk(); }},
        {"Cancel on no stores dialog", [](EditorSession& s) { return s.StoresCancel(); }},
    });
    // With the panel open, picks are accepted, so the two entries below are refused for being past
    // the end of their lists and not for want of a panel.
    ASSERT_FALSE(session.OpenCell(0).None());
    ExpectNothingDone({
        {"facility entry 21", [](EditorSession& s) { return s.PickFacility(21); }},
        {"days entry 48", [](EditorSession& s) { return s.PickDays(48); }},
    });
    // While the diplomacy window is open, the main window's commands do nothing.
    ASSERT_EQ(session.OpenDiplomacy(), Changes(Change::Diplomacy));
    // The panel on cell 0 was never closed, so Apply and Cancel would have something to act on
    // here; it is the open diplomacy window that holds them back.
    ExpectNothingDone(EditingCommands());
    ExpectNothingDone({
        {"row 16", [](EditorSession& s) { return s.EditStatus(16); }},
        {"row -1", [](EditorSession& s) { return s.EditAmount(-1, Field::Funding); }},
        {"status as an amount", [](EditorSession& s) { return s.EditAmount(0, Field::Status); }},
    });
    // Nor while the roster is open; the stores dialog included.
    ASSERT_EQ(session.DiplomacyCancel(), Changes(Change::Diplomacy));
    // The list run next contains Aquanauts itself, so it also shows that an open roster is not
    // opened a second time.
    ASSERT_EQ(session.OpenAquanauts(), Changes(Change::Aquanauts));
    ExpectNothingDone(EditingCommands());
    ExpectNothingDone(DiplomacyCommands());
    // Nor while the stores dialog is open: the roster and the diplomacy window included.
    ASSERT_EQ(session.AquanautsCancel(), Changes(Change::Aquanauts));
    ASSERT_EQ(session.OpenStores(), Changes(Change::Stores));
    ExpectNothingDone(EditingCommands());
    ExpectNothingDone(DiplomacyCommands());
    ASSERT_EQ(session.StoresCancel(), Changes(Change::Stores));
    // The stores model exists only while its dialog is open, so a pointer taken from Stores() must
    // not be used after OK or Cancel.
    EXPECT_EQ(session.Stores(), nullptr);
}

// One row of the table below: `before` brings the loaded session into the state the command needs,
// and `run` is the command whose report is compared with `changes`.
struct Reported {
    const char* command;
    // Handed to the prompter after `before` has run, so they answer the questions of `run` alone.
    // An empty string stands for a cancelled question.
    QStringList answers;
    std::function<void(EditorSession&)> before;
    std::function<Changes(EditorSession&)> run;
    Changes changes;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Reported.
// Without it a failed row would be printed as raw bytes.
void PrintTo(const Reported& c, std::ostream* os)
{
    *os << c.command;
}

class EditorSessionReports : public EditorSessionTest, public testing::WithParamInterface<Reported> {};

TEST_P(EditorSessionReports, WhatEachCommandChanged)
{
    Load();
    const Reported& c = GetParam();
    if (c.before)
        c.before(session);
    prompter.Answers(c.answers);
    // The sets must match exactly: a change left out would leave a view stale, and one too many
    // would redraw it for nothing.
    EXPECT_EQ(c.run(session), c.changes);
    // Catches a command that reports the right changes but did not ask all it should have.
    EXPECT_TRUE(prompter.AllAnswersUsed());
}

const auto Nothing = [](EditorSession&) {};
const auto OpenCell = [](EditorSession& s) { (void)s.OpenCell(4); };
const auto OpenDiplomacy = [](EditorSession& s) { (void)s.OpenDiplomacy(); };
const auto OpenAquanauts = [](EditorSession& s) { (void)s.OpenAquanauts(); };
const auto OpenStores = [](EditorSession& s) { (void)s.OpenStores(); };
// Apply counts as an edit even with nothing picked, which is enough to enable Save for the row
// that needs it.
const auto Edit = [](EditorSession& s) { (void)s.OpenCell(4), (void)s.ApplyChange(); };

// Load runs before each row, so the Load Game row first goes back to the slot choice; with a game
// loaded the command would do nothing. Going back reports neither the grid nor the base buttons,
// as the grid goes on showing the game. A cancelled money question reports nothing, but a
// cancelled diplomacy amount still reports its row. OK on the diplomacy window reports the save
// state even with nothing edited, while OK on the roster or the stores dialog does so only after
// an edit.
INSTANTIATE_TEST_SUITE_P(Commands, EditorSessionReports, testing::Values(
    Reported{"Load Game", {}, [](EditorSession& s) { (void)s.BackToSlotChoice(); },
             [](EditorSession& s) { return s.LoadGame(); },
             Change::Editing | Change::SaveLine | Change::MoneyLine | Change::BaseLine | Change::Grid
                 | Change::BaseButtons | Change::SaveState},
    Reported{"Load (back to the slot choice) with the panel open", {}, OpenCell,
             [](EditorSession& s) { return s.BackToSlotChoice(); },
             Change::Editing | Change::SaveLine | Change::MoneyLine | Change::BaseLine | Change::SaveState
                 | Change::Panel},
    Reported{"base button 2", {}, Nothing, [](EditorSession& s) { return s.SelectBase(2); },
             Change::BaseLine | Change::Grid},
    Reported{"grid button", {}, Nothing, [](EditorSession& s) { return s.OpenCell(4); }, Change::Panel},
    Reported{"a pick", {}, OpenCell, [](EditorSession& s) { return s.PickDays(3); }, Changes()},
    Reported{"Apply", {}, OpenCell, [](EditorSession& s) { return s.ApplyChange(); },
             Change::Grid | Change::Panel | Change::SaveState},
    Reported{"Cancel", {}, OpenCell, [](EditorSession& s) { return s.CancelChange(); }, Change::Panel},
    Reported{"Money Amount", {"5"}, Nothing, [](EditorSession& s) { return s.ChangeMoney(); },
             Change::MoneyLine | Change::SaveState},
    Reported{"Money Amount cancelled", {""}, Nothing, [](EditorSession& s) { return s.ChangeMoney(); }, Changes()},
    Reported{"Base Name", {"Reef"}, Nothing, [](EditorSession& s) { return s.ChangeBaseName(); },
             Change::BaseLine | Change::BaseButtons | Change::SaveState},
    Reported{"Save Name", {"Deep"}, Nothing, [](EditorSession& s) { return s.ChangeSaveName(); },
             Change::SaveLine | Change::SaveState},
    Reported{"Fill UFOPedia", {}, Nothing,
             [](EditorSession& s) { return s.RunUnlock(Unlock::Command::FillUfopedia); }, Change::SaveState},
    Reported{"Save", {}, Edit, [](EditorSession& s) { return s.Save(false); }, Change::SaveState},
    Reported{"Diplomacy Editor", {}, Nothing, [](EditorSession& s) { return s.OpenDiplomacy(); },
             Changes(Change::Diplomacy)},
    Reported{"status", {"2"}, OpenDiplomacy, [](EditorSession& s) { return s.EditStatus(1); },
             Changes(Change::DiplomacyRow)},
    Reported{"funding", {"12"}, OpenDiplomacy, [](EditorSession& s) { return s.EditAmount(1, Field::Funding); },
             Change::DiplomacyRow | Change::SaveState},
    Reported{"change cancelled", {""}, OpenDiplomacy,
             [](EditorSession& s) { return s.EditAmount(1, Field::Change); }, Changes(Change::DiplomacyRow)},
    Reported{"OK", {}, OpenDiplomacy, [](EditorSession& s) { return s.DiplomacyOk(); },
             Change::Diplomacy | Change::SaveState},
    Reported{"Cancel on the diplomacy window", {}, OpenDiplomacy,
             [](EditorSession& s) { return s.DiplomacyCancel(); }, Changes(Change::Diplomacy)},
    Reported{"Aquanauts", {}, Nothing, [](EditorSession& s) { return s.OpenAquanauts(); },
             Changes(Change::Aquanauts)},
    Reported{"Heal All", {}, OpenAquanauts, [](EditorSession& s) { return s.HealAquanauts(); }, Changes()},
    Reported{"OK on the roster, nothing edited", {}, OpenAquanauts,
             [](EditorSession& s) { return s.AquanautsOk(); }, Changes(Change::Aquanauts)},
    Reported{"OK on the roster after Heal All", {}, [](EditorSession& s) { OpenAquanauts(s), (void)s.HealAquanauts(); },
             [](EditorSession& s) { return s.AquanautsOk(); }, Change::Aquanauts | Change::SaveState},
    Reported{"Cancel on the roster", {}, OpenAquanauts, [](EditorSession& s) { return s.AquanautsCancel(); },
             Changes(Change::Aquanauts)},
    Reported{"Base Stores", {}, Nothing, [](EditorSession& s) { return s.OpenStores(); }, Changes(Change::Stores)},
    Reported{"Base Stores OK", {}, OpenStores,
             [](EditorSession& s) {
                 (void)s.Stores()->SetScientists(s.Stores()->Scientists() + 1);
                 // One scientist more than the dialog opened with is the edit that makes this OK
                 // report the save state; the next row gives OK without it.
                 return s.StoresOk();
             },
             Change::Stores | Change::SaveState},
    Reported{"Base Stores OK without a change", {}, OpenStores, [](EditorSession& s) { return s.StoresOk(); },
             Changes(Change::Stores)},
    Reported{"Cancel on the stores dialog after an edit", {}, OpenStores,
             [](EditorSession& s) {
                 (void)s.Stores()->SetScientists(s.Stores()->Scientists() + 1);
                 // The same edit as in the OK row, but dropped: only the dialog is reported, not
                 // the save state.
                 return s.StoresCancel();
             },
             Changes(Change::Stores)}));

TEST_F(EditorSessionTest, ShowsTheGameAsLoadedAndEdited)
{
    Load();
    EXPECT_EQ(session.CurrentBase(), 1);
    EXPECT_TRUE(session.BaseSelectable(1));
    EXPECT_TRUE(session.BaseSelectable(2));
    EXPECT_FALSE(session.BaseSelectable(3));
    EXPECT_EQ(session.BaseButtonName(2), QStringLiteral("Show Base 2: Second"));
    EXPECT_EQ(session.BaseButtonName(3), QStringLiteral("Show Base 3: not in use"));
    prompter.Answer(QStringLiteral("-1234567"));
    ASSERT_FALSE(session.ChangeMoney().None());
    EXPECT_EQ(session.MoneyLine(), QStringLiteral("Money: -1,234,567"));
    ASSERT_FALSE(session.SelectBase(2).None());
    EXPECT_EQ(session.BaseLine(), QStringLiteral("Base Name: Second"));

    // The panel opened on cell 4 of base 2 writes there, whatever base is shown at Apply.
    DemoGame::Slot slot = TwoBases();
    // The panel takes its target, base 2 and cell 4, at this moment. The switch to base 1 that
    // follows must not move it.
    ASSERT_FALSE(session.OpenCell(4).None());
    ASSERT_FALSE(session.SelectBase(1).None());
    (void)session.PickFacility(2); // Laboratory
    (void)session.PickDays(5);     // 5 Days
    ASSERT_FALSE(session.ApplyChange().None());
    const auto& base = session.Store().File(FileId::Base).working;
    // Base records are 296 bytes apart, so base 2 starts at 296. Its facilities start 218 bytes
    // in, one byte a cell, which puts cell 4 at 296 + 218 + 4 = 518. The days left follow the 36
    // facility bytes, at 254, so the same cell's days are at 554.
    EXPECT_EQ(base[296 + 218 + 4], 0x02);
    EXPECT_EQ(base[296 + 254 + 4], 5);
    // The same cell of base 1, the base on show at Apply, at 218 + 4 = 222, still holds the byte
    // it was loaded with.
    EXPECT_EQ(base[218 + 4], slot[FileId::Base][218 + 4]);
    EXPECT_FALSE(session.PanelOpen());
    EXPECT_TRUE(session.SaveEnabled());

    ASSERT_FALSE(session.OpenDiplomacy().None());
    EXPECT_EQ(session.DiplomacyCaption(0, Field::Status),
              QString::number(slot[FileId::Diplom][2]));
    // An amount may be typed with its thousands commas, in the form the caption shows it.
    prompter.Answer(QStringLiteral("-28,671"));
    ASSERT_FALSE(session.EditAmount(0, Field::Change).None());
    EXPECT_EQ(session.DiplomacyCaption(0, Field::Change), QStringLiteral("-28,671"));
    EXPECT_EQ(session.DiplomacySpokenName(0, Field::Change), QStringLiteral("USA change -28,671"));
    ASSERT_FALSE(session.DiplomacyCancel().None());
    // The edit was already visible in the caption, so Cancel has to put the file's bytes back as
    // they were when the window opened, here the same as loaded.
    EXPECT_EQ(session.Store().File(FileId::Diplom).working, slot[FileId::Diplom]);
    EXPECT_FALSE(session.DiplomacyOpen());

    // Back at the slot choice the grid keeps showing the game, as it is read.
    ASSERT_FALSE(session.SelectBase(2).None());
    ASSERT_FALSE(session.BackToSlotChoice().None());
    EXPECT_TRUE(session.GameShown());
    // Base 2 was selected again before going back, so cell 4 is the one edited above. It reads as
    // applied though nothing was saved: going back to the slot choice does not throw the edits
    // away.
    EXPECT_EQ(session.CellSpokenName(4), QStringLiteral("Row 1, column 5: Laboratory, 5 days"));
}

} // namespace
