/*
 * Drives the diplomacy window through its buttons and checks both what it shows and what happens
 * to the loaded diplom.dat image behind it. The fixture loads a slot with known values, a test
 * queues the answer to a prompt and then clicks the button that asks for it, and the result is
 * read back from the button texts, the working bytes, the changed mark and the Save action. Edits
 * go straight into the working image; Cancel puts back the bytes from when the window opened,
 * while OK keeps them and marks the file. The last test repeats two edits through the real Qt
 * input box instead of the fake prompter.
 */
#include "MainWindowFixture.h"

#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"
#include "formats/DiplomFile.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QFile>
#include <QPointer>
#include <QPushButton>

namespace {

using Image = std::vector<std::uint8_t>;

// The window's rows top to bottom, in the order of diplom.dat's records.
struct Row {
    // The names here are Qt object names used to look widgets up, while the caption is the visible
    // text, colon included.
    const char* labelName;
    const char* caption;
    const char* statusName;
    const char* fundingName;
    const char* changeName;
};
// An entry's index is also its row number in KnownSlot and in the layout arithmetic, so the order
// matters. Label2 is missing from the sequence because it is the window's title.
const Row Countries[] = {
    {"lblUSA", "USA:", "cmdUSStat", "cmdUSFund", "cmdUSChg"},
    {"Label1", "Russia:", "cmdRUSStat", "cmdRUSFnd", "cmdRUSChg"},
    {"Label3", "UK:", "cmdUKStat", "cmdUKFnd", "cmdUKChg"},
    {"Label4", "France:", "cmdFRStat", "cmdFRFnd", "cmdFRChg"},
    {"Label5", "Germany:", "cmdGEStat", "cmdGEFnd", "cmdGEChg"},
    {"Label6", "Italy:", "cmdITStat", "cmdITFnd", "cmdITChg"},
    {"Label7", "Spain:", "cmdSPStat", "cmdSPFnd", "cmdSPChg"},
    {"Label8", "China:", "cmdCHStat", "cmdCHFnd", "cmdCHChg"},
    {"Label9", "Japan:", "cmdJAStat", "cmdJAFnd", "cmdJAChg"},
    {"Label10", "India:", "cmdINStat", "cmdINFnd", "cmdINChg"},
    {"Label11", "Brazil:", "cmdBRStat", "cmdBRFnd", "cmdBRChg"},
    {"Label12", "Australia:", "cmdAUStat", "cmdAUFnd", "cmdAUChg"},
    {"Label13", "Nigeria:", "cmdNIStat", "cmdNIFnd", "cmdNIChg"},
    {"Label14", "South Africa:", "cmdSAStat", "cmdSAFnd", "cmdSAChg"},
    {"Label15", "Egypt:", "cmdEGStat", "cmdEGFnd", "cmdEGChg"},
    {"Label16", "Canada:", "cmdCAStat", "cmdCAFnd", "cmdCAChg"},
};
// Must match the number of entries in Countries, since the loops index the table up to this bound.
constexpr int CountryCount = 16;

// A value grouped as the diplomacy window shows it, by Qt's own English grouping.
QString Grouped(int value)
{
    // The locale is named outright so that the expected text does not depend on the machine's
    // settings: -7000 gives "-7,000" everywhere.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

// Slot 1 with every country's values known: statuses 0 to 3 and one 7,
// fundings from -7,000 to 8,000, changes counting down from 0.
DemoGame::Slot KnownSlot()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    // Row 2, for example, gets status 2, funding -5,000 and change -202. Row 5 gets 7 instead of
    // 1, a status outside the 0 to 3 that the prompt offers.
    for (int row = 0; row < CountryCount; ++row)
        DemoGame::SetCountry(slot[FileId::Diplom], row, static_cast<std::uint8_t>(row == 5 ? 7 : row % 4),
                             1000 * row - 7000, -101 * row);
    // Egypt's row takes both ends of the signed 16-bit range in place of the loop's 7,000 and
    // -1,414; its status stays 2, as 14 % 4 gives. Tests that loop over the rows have to treat row
    // 14 apart.
    DemoGame::SetCountry(slot[FileId::Diplom], 14, 2, -32768, 32767);
    return slot;
}

class DiplomacyWindowTest : public MainWindowFixture {
protected:
    // Loading happens in the constructor, so a test body can copy the working image before it
    // opens the window.
    DiplomacyWindowTest() { LoadSlot(1, KnownSlot()); }

    // mnuDiplom, and the window it opened.
    QWidget* Open()
    {
        Find<QAction>(window, "mnuDiplom")->trigger();
        QWidget* diplomacy = OpenDiplomacyWindow();
        // ASSERT_NE cannot be used in a function that returns a value, so a failure here does not
        // stop the test; a caller that dereferences the result needs its own ASSERT.
        EXPECT_NE(diplomacy, nullptr);
        return diplomacy;
    }
    QPushButton* Button(const char* name)
    {
        // The window is looked up afresh on each call, so after a close and a second Open the
        // button comes from the new window and not from a stale pointer.
        QWidget* diplomacy = OpenDiplomacyWindow();
        return diplomacy ? Find<QPushButton>(*diplomacy, name) : nullptr;
    }
    // Whether the window is gone and the main window back.
    void ExpectClosed()
    {
        EXPECT_EQ(OpenDiplomacyWindow(), nullptr);
        EXPECT_TRUE(window.isVisible());
    }
    // Returns a reference to the live file, so a test that wants to compare before and after has
    // to copy the image first.
    SavedGameFile& Diplom() { return store.File(FileId::Diplom); }
    QAction* Save() { return Find<QAction>(window, "mnuSave"); }
};

TEST_F(DiplomacyWindowTest, OpensInPlaceOfTheMainWindowWithItsLayout)
{
    QWidget* diplomacy = Open();
    ASSERT_NE(diplomacy, nullptr);
    ExpectCentred(*diplomacy);
    EXPECT_TRUE(diplomacy->isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(diplomacy->windowTitle(), QStringLiteral("Diplomacy Editor"));
    EXPECT_EQ(qobject_cast<QDialog*>(diplomacy), nullptr);
    EXPECT_TRUE(diplomacy->isWindow());
    const Qt::WindowFlags flags = diplomacy->windowFlags();
    for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags & hint) << hint;
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    // 7290 x 10950 twips at 15 twips a pixel; of a fixed size where the screen holds it.
    const QWidget* page = Find<QWidget>(*diplomacy, "page");
    EXPECT_EQ(page->size(), QSize(486, 730));
    if (diplomacy->size() == page->size()) {
        EXPECT_EQ(diplomacy->minimumSize(), diplomacy->maximumSize());
    }

    auto* title = Find<QLabel>(*diplomacy, "Label2");
    EXPECT_EQ(title->text(), QStringLiteral("Diplomacy"));
    EXPECT_EQ(title->geometry(), QRect(120, 0, 345, 25));
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->font().underline());
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 13.5);
    // The trailing spaces in two of these captions are part of the expected text, as the
    // comparison is exact. The lefts are those of the three button columns below.
    const struct {
        const char* name;
        const char* text;
        int left;
    } heads[] = {{"Label17", "Status", 120}, {"Label18", "Funding/$k ", 240}, {"Label19", "Change/$k ", 360}};
    for (const auto& head : heads) {
        auto* label = Find<QLabel>(*diplomacy, head.name);
        EXPECT_EQ(label->text(), QString::fromLatin1(head.text));
        EXPECT_EQ(label->geometry(), QRect(head.left, 32, 97, 17));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
    for (int row = 0; row < CountryCount; ++row) {
        const auto& country = Countries[static_cast<std::size_t>(row)];
        SCOPED_TRACE(country.caption);
        auto* label = Find<QLabel>(*diplomacy, country.labelName);
        EXPECT_EQ(label->text(), QString::fromLatin1(country.caption));
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        // South Africa's label starts 8 pixels further left and is 8 wider, so its right edge
        // stays at 113 like the others (8 + 105 = 16 + 97) and the right-aligned captions still
        // line up.
        EXPECT_EQ(label->geometry(), row == 13 ? QRect(8, 56 + 40 * row, 105, 17) : QRect(16, 56 + 40 * row, 97, 17));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9);
        int left = 120;
        // The order of the names is the order of the columns: left steps through 120, 240 and 360.
        for (const char* name : {country.statusName, country.fundingName, country.changeName}) {
            QPushButton* button = Button(name);
            EXPECT_EQ(button->geometry(), QRect(left, 48 + 40 * row, 97, 25)) << name;
            EXPECT_FALSE(button->isDefault());
            EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9);
            left += 120;
        }
    }
    EXPECT_EQ(Button("Command2")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(Button("Command2")->geometry(), QRect(176, 696, 97, 25));
    EXPECT_EQ(Button("Command1")->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(Button("Command1")->geometry(), QRect(296, 696, 97, 25));
    // Every control lies inside the window's page.
    for (const QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(page->rect().contains(child->geometry())) << child->objectName().toStdString();
}

TEST_F(DiplomacyWindowTest, ShowsEveryRowFromTheWorkingImage)
{
    Open();
    for (int row = 0; row < CountryCount; ++row) {
        const auto& country = Countries[static_cast<std::size_t>(row)];
        SCOPED_TRACE(country.caption);
        // Repeats KnownSlot's rule. Italy's 7 has to appear as stored, neither clamped nor
        // blanked.
        const int status = row == 5 ? 7 : row == 14 ? 2 : row % 4;
        EXPECT_EQ(Button(country.statusName)->text(), QString::number(status));
        // The extremes are written out as literals, so they also check the grouping independently
        // of Grouped.
        EXPECT_EQ(Button(country.fundingName)->text(), row == 14 ? QStringLiteral("-32,768") : Grouped(1000 * row - 7000));
        EXPECT_EQ(Button(country.changeName)->text(), row == 14 ? QStringLiteral("32,767") : Grouped(-101 * row));
    }
}

TEST_F(DiplomacyWindowTest, CancelAtOnceLeavesEverythingAsBefore)
{
    const Image before = Diplom().working;
    Open();
    Click(Button("Command1"));
    ExpectClosed();
    EXPECT_EQ(Diplom().working, before);
    EXPECT_FALSE(Diplom().changed);
    EXPECT_FALSE(Save()->isEnabled());
}

TEST_F(DiplomacyWindowTest, StatusEditIsUndoneByCancelAndNeedsNoSave)
{
    const Image before = Diplom().working;
    Open();
    // The answer has to be queued before the click, because the click itself asks the question.
    prompter.Answer(QStringLiteral("0"));
    Click(Button("cmdUKStat"));
    // A status of 0 clears the whole row, and the row shows it.
    for (const char* name : {"cmdUKStat", "cmdUKFnd", "cmdUKChg"})
        EXPECT_EQ(Button(name)->text(), QStringLiteral("0")) << name;
    // Russia's row, just above, still has 1000 * 1 - 7000, so the clearing stayed within one
    // record.
    EXPECT_EQ(Button("cmdRUSFnd")->text(), QStringLiteral("-6,000"));
    EXPECT_FALSE(Save()->isEnabled());
    Click(Button("Command1"));
    ExpectClosed();
    EXPECT_EQ(Diplom().working, before);
    EXPECT_FALSE(Diplom().changed);
    EXPECT_FALSE(Save()->isEnabled());
    // A second opening shows that the restored bytes also reach the buttons: the UK is row 2,
    // hence 2 and -5,000.
    Open();
    EXPECT_EQ(Button("cmdUKStat")->text(), QStringLiteral("2"));
    EXPECT_EQ(Button("cmdUKFnd")->text(), QStringLiteral("-5,000"));
}

TEST_F(DiplomacyWindowTest, FundingEditMarksTheFileAtOnceAndCancelKeepsThatMark)
{
    const Image before = Diplom().working;
    Open();
    prompter.Answer(QStringLiteral("1,500"));
    Click(Button("cmdUSFund"));
    // The prompt offers the plain number without grouping, although the button shows "-7,000" and
    // the typed answer may contain a comma.
    EXPECT_EQ(prompter.questions.at(0).defaultText, QStringLiteral("-7000"));
    EXPECT_EQ(Button("cmdUSFund")->text(), QStringLiteral("1,500"));
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_TRUE(Diplom().changed);
    // The amount is in the working image before OK is pressed, which is why Cancel has to restore
    // bytes and not merely drop a pending value.
    EXPECT_EQ(DiplomFile::ReadAmount(Diplom().working, 7, 6), 1500);
    Click(Button("Command1"));
    ExpectClosed();
    EXPECT_EQ(Diplom().working, before);
    // The bytes are back but the mark is not: unlike a status edit, an amount edit leaves Save
    // enabled after Cancel.
    EXPECT_TRUE(Diplom().changed);
    EXPECT_TRUE(Save()->isEnabled());
    Open();
    EXPECT_EQ(Button("cmdUSFund")->text(), QStringLiteral("-7,000"));
}

TEST_F(DiplomacyWindowTest, AmountCancelShowsTheSameValueAndChangesNothing)
{
    const Image before = Diplom().working;
    Open();
    prompter.Answer(QString());
    Click(Button("cmdCAChg"));
    // Canada is row 15, so its change is -101 * 15 = -1,515.
    EXPECT_EQ(Button("cmdCAChg")->text(), QStringLiteral("-1,515"));
    EXPECT_EQ(Diplom().working, before);
    EXPECT_FALSE(Diplom().changed);
    EXPECT_FALSE(Save()->isEnabled());
}

TEST_F(DiplomacyWindowTest, OkWithoutAnEditMarksTheFileAndEnablesSave)
{
    const Image before = Diplom().working;
    Open();
    Click(Button("Command2"));
    ExpectClosed();
    EXPECT_TRUE(Diplom().changed);
    EXPECT_TRUE(Save()->isEnabled());
    // Working and loaded images are still equal, so the mark comes from pressing OK and not from
    // comparing the two.
    EXPECT_EQ(Diplom().working, before);
    EXPECT_EQ(Diplom().loaded, before);
    // Save then writes diplom.dat with the bytes it had, and only diplom.dat.
    const QString path = game.PathOf(1, FileId::Diplom);
    // The saved bytes equal the old ones, so the file is deleted first; otherwise its content
    // would not prove that Save wrote it.
    QFile::remove(path);
    Save()->trigger();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_EQ(TempGame::ReadFile(path), before);
    EXPECT_EQ(TempGame::ReadFile(game.Dir() + "/GAME_1/DIPLOM.BAK"), before);
    EXPECT_FALSE(QFile::exists(game.Dir() + "/GAME_1/BASE.BAK"));
}

TEST_F(DiplomacyWindowTest, EditsKeptByOkShowOnTheNextOpeningAndSurviveItsCancel)
{
    Open();
    // Answers are used in click order: 3 for the status, then -2.5 for the change.
    prompter.Answers({QStringLiteral("3"), QStringLiteral("-2.5")});
    Click(Button("cmdCHStat"));
    Click(Button("cmdCHChg"));
    Click(Button("Command2"));
    ExpectClosed();
    const Image kept = Diplom().working;
    Open();
    EXPECT_EQ(Button("cmdCHStat")->text(), QStringLiteral("3"));
    // China is row 7, whose funding was 1000 * 7 - 7000 = 0 from the start; the edits did not
    // clear it.
    EXPECT_EQ(Button("cmdCHFnd")->text(), QStringLiteral("0"));
    // Amounts are whole numbers, and -2.5 ends up as -2, not -3.
    EXPECT_EQ(Button("cmdCHChg")->text(), QStringLiteral("-2"));
    prompter.Answer(QStringLiteral("0"));
    Click(Button("cmdCHStat"));
    Click(Button("Command1"));
    ExpectClosed();
    // Cancel goes back to the image as this opening found it, with the edits OK had kept, and not
    // to the image loaded from disk.
    EXPECT_EQ(Diplom().working, kept);
}

TEST_F(DiplomacyWindowTest, ClosingTheWindowAnyOtherWayIsCancel)
{
    const Image before = Diplom().working;
    Open();
    // Japan starts at status 0 (8 % 4), so answering 1 really alters the image and the restore
    // below has something to undo.
    prompter.Answer(QStringLiteral("1"));
    Click(Button("cmdJAStat"));
    // Alt+F4 and the like reach the window as a close request.
    EXPECT_TRUE(OpenDiplomacyWindow()->close());
    ExpectClosed();
    EXPECT_EQ(Diplom().working, before);
    EXPECT_FALSE(Diplom().changed);
    EXPECT_FALSE(Save()->isEnabled());
}

TEST_F(DiplomacyWindowTest, EnterAndEscapeAreNotBoundToOkOrCancel)
{
    QWidget* diplomacy = Open();
    for (const char* name : {"Command2", "Command1"}) {
        // With the focus on OK or Cancel, a key bound to either button, or to closing the window,
        // would take effect here.
        Button(name)->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(Button(name), key);
        EXPECT_EQ(OpenDiplomacyWindow(), diplomacy) << name;
    }
    EXPECT_TRUE(diplomacy->isVisible());
    EXPECT_FALSE(window.isVisible());
    // OK marks the file even without an edit, so an unset mark also rules out that it ran.
    EXPECT_FALSE(Diplom().changed);
}

TEST_F(DiplomacyWindowTest, GoesWithTheMainWindowWhenTheProgramEnds)
{
    // A second session and main window are built because this test deletes the window itself,
    // which it could not do to the fixture's member.
    EditorSession other(prompter);
    auto* main = new MainWindow(other);
    main->show();
    Click(Find<QPushButton>(*main, "cmdLoad"));
    Find<QAction>(*main, "mnuDiplom")->trigger();
    // QPointer turns null when its object is destroyed, so it can be checked after the delete,
    // where a raw pointer would dangle.
    QPointer<QWidget> diplomacy = OpenDiplomacyWindow();
    ASSERT_FALSE(diplomacy.isNull());
    delete main;
    EXPECT_TRUE(diplomacy.isNull());
}

// Answers the next input box with `answer`, keeping its title, prompt and the
// text in its edit line, as the player sees them, in `seen`.
void AnswerInputBox(const QString& answer, QString& seen)
{
    // Call this before the click that opens the box, since the modal dialog blocks that click
    // until it is answered. The handler runs after this function has returned: answer is therefore
    // copied, while seen is held by reference and must outlive the dialog.
    WhenModal([answer, &seen](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        const auto* line = dialog->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // Read before setTextValue, which replaces the text the box opened with.
        seen = dialog->windowTitle() + u'|' + dialog->labelText() + u'|' + line->text();
        dialog->setTextValue(answer);
        dialog->accept();
    });
}

// The edits through the real input box.
TEST(DiplomacyInputBoxTest, FundingAndStatusThroughTheRealDialog)
{
    // The objects are declared in order of dependence, so the window is destroyed before the
    // session it uses, and the session before its prompter.
    TempGame game;
    game.WriteSlot(1, KnownSlot());
    QtPrompter prompter;
    EditorSession session(prompter);
    FileStore& store = session.Store();
    MainWindow window(session);
    window.show();
    Click(Find<QPushButton>(window, "cmdLoad"));
    Find<QAction>(window, "mnuDiplom")->trigger();
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);

    QString seen;
    AnswerInputBox(QStringLiteral("-28,671"), seen);
    Click(Find<QPushButton>(*diplomacy, "cmdEGFnd"));
    // The stored -32,768 lies beyond the limit the prompt names, yet it is offered unchanged as
    // the starting text.
    EXPECT_EQ(seen, QStringLiteral("Change Amount|Enter the amount you would like to have.\n"
                                   "(Remember, this cannot exceed + or - 28,671).|-32768"));
    EXPECT_EQ(Find<QPushButton>(*diplomacy, "cmdEGFnd")->text(), QStringLiteral("-28,671"));
    // -28,671 as 16-bit two's complement is 65,536 - 28,671 = 36,865, or 0x9001, stored low byte
    // first.
    EXPECT_EQ(store.File(FileId::Diplom).working[510], 0x01);
    EXPECT_EQ(store.File(FileId::Diplom).working[511], 0x90);
    EXPECT_TRUE(Find<QAction>(window, "mnuSave")->isEnabled());

    AnswerInputBox(QStringLiteral("0"), seen);
    Click(Find<QPushButton>(*diplomacy, "cmdEGStat"));
    EXPECT_EQ(seen, QStringLiteral("New Amount|What would you like the new amount to be?\n"
                                   "(0 - 3, 3 being best 0 meaning no funding).|2"));
    // Status 0 also wipes the funding entered a moment ago, as it does with the fake prompter.
    for (const char* name : {"cmdEGStat", "cmdEGFnd", "cmdEGChg"})
        EXPECT_EQ(Find<QPushButton>(*diplomacy, name)->text(), QStringLiteral("0")) << name;
    Click(Find<QPushButton>(*diplomacy, "Command2"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(OpenDiplomacyWindow(), nullptr);
}

} // namespace
