/*
 * Follows changes from a menu command or edit through Save to the disk, comparing the slot as
 * first written, the store's working images and the files themselves. A command alters a working
 * image and flags its file; Save then writes the flagged files, with a backup of the bytes as
 * loaded while Make Backups is checked. A game must be loaded before any of this. Save is disabled
 * again after a complete run, but stays enabled after a failed one so that it can be repeated.
 */
#include "MainWindowFixture.h"

#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"
#include "formats/BaseFile.h"
#include "ui/grid/GridButtons.h"
#include "store/FileStore.h"
#include "support/DiskBudget.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Image = std::vector<std::uint8_t>;

// Title and texts are compared whole, so a reworded confirmation has to be changed here too.
const QString Done = QStringLiteral("Done");
const QString UpFilled = QStringLiteral("UFOPedia will be filled.");
const QString ProductionAllowed = QStringLiteral("All production will be allowed.");
const QString FacilitiesAllowed = QStringLiteral("All facilities are able to be built now.");

// The real main window on slot 3 of the demo game, as the game writes it.
class SaveMenuTest : public MainWindowFixture {
protected:
    // Puts the window in the state the tests start from: no messages and Save disabled, so that a
    // later message or an enabled Save comes from the test's own steps. A failed ASSERT leaves
    // only this method, not the test that called it.
    void Load()
    {
        LoadSlot(3, slot);
        ASSERT_TRUE(prompter.messages.empty());
        ASSERT_FALSE(Save()->isEnabled());
    }
    QAction* Action(const char* name) { return Find<QAction>(window, name); }
    QAction* Save() { return Action("mnuSave"); }
    [[nodiscard]] QString PathOf(FileId id) const { return game.PathOf(3, id); }
    [[nodiscard]] QString BackupPath(FileId id) const
    {
        // A backup lies beside its file under another name, such as SAVEINFO.BAK.
        return game.Dir() + QStringLiteral("/GAME_3/") + FileSet::BackupName(id);
    }
    // Reads the disk anew on each call, so the result is the file as it is at that moment.
    [[nodiscard]] Image OnDisk(FileId id) const { return TempGame::ReadFile(PathOf(id)); }
    [[nodiscard]] Image Backup(FileId id) const { return TempGame::ReadFile(BackupPath(id)); }

    // Never altered, so it remains the record of what each file held before any Save.
    const DemoGame::Slot slot = DemoGame::MakeSlot(3);
};

// One request from end to end: a cell of base 1 becomes a laboratory with five
// days to go, and Save writes it with the backup of the file as loaded.
TEST_F(SaveMenuTest, ALaboratoryAppliedAndSaved)
{
    Load();
    const int cell = 4; // row 1, column 5: empty in the demo's main base
    // Cells count along the rows but buttons down the columns, six to each. Cell 4, fifth in the
    // top row, is therefore button 4 * 6 + 1 = 25.
    QPushButton* button = Find<QPushButton>(window, QStringLiteral("Command%1").arg(GridButtons::ButtonOfCell(cell)).toLatin1());
    Click(button);
    PickFromList(Find<QComboBox>(window, "Combo1"), QStringLiteral("Laboratory"));
    PickFromList(Find<QComboBox>(window, "Combo2"), QStringLiteral("5 Days"));
    Click(Find<QPushButton>(window, "cmdApply"));
    // The grid shows the new facility as soon as Apply is pressed, before anything is saved.
    EXPECT_EQ(button->text(), QStringLiteral("Laboratory\n5 Days"));
    ASSERT_TRUE(Save()->isEnabled());
    Save()->trigger();

    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_EQ(Backup(FileId::Base), slot[FileId::Base]);
    // Starts from the whole loaded image and changes two bytes, so a stray write anywhere else in
    // base.dat fails the comparison.
    Image expected = slot[FileId::Base];
    expected[BaseFile::FacilityAt(1, cell)] = 0x02;
    expected[BaseFile::DaysAt(1, cell)] = 5;
    EXPECT_EQ(OnDisk(FileId::Base), expected);
    // Nothing else was written.
    EXPECT_EQ(QDir(game.Dir() + "/GAME_3").entryList(QDir::Files).size(), 12);
}

TEST_F(SaveMenuTest, ThreeCommandsThenOneSaveWriteTheirFilesWithBackups)
{
    Load();
    Action("mnuUP")->trigger();
    // The first command alone must enable Save; the later ones only add files to it.
    ASSERT_TRUE(Save()->isEnabled());
    Action("mnuProd")->trigger();
    Action("mnuFac")->trigger();
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.MessageTexts(), QStringList({UpFilled, ProductionAllowed, FacilitiesAllowed}));
    for (const auto& message : prompter.messages)
        EXPECT_EQ(message.title, Done);
    // Nothing is written before Save.
    for (FileId id : {FileId::Up, FileId::Product, FileId::Facil}) {
        EXPECT_EQ(OnDisk(id), slot[id]);
        EXPECT_TRUE(store.File(id).changed);
    }

    Save()->trigger();
    EXPECT_EQ(prompter.messages.size(), 3u);
    EXPECT_FALSE(Save()->isEnabled());
    for (FileId id : {FileId::Up, FileId::Product, FileId::Facil}) {
        EXPECT_EQ(OnDisk(id), store.File(id).working) << FileSet::Name(id).toStdString();
        // Guards against a command that alters nothing, for which the other two checks would hold
        // as well.
        EXPECT_NE(OnDisk(id), slot[id]);
        EXPECT_EQ(Backup(id), slot[id]);
    }
    // Files without a flag are neither rewritten nor backed up.
    for (FileId id : {FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom}) {
        EXPECT_EQ(OnDisk(id), slot[id]);
        EXPECT_FALSE(QFileInfo::exists(BackupPath(id)));
    }
}

TEST_F(SaveMenuTest, FillUfopediaTwiceThenSaveBacksUpTheFileAsItWasBeforeEither)
{
    Load();
    Action("mnuUP")->trigger();
    const Image filled = store.File(FileId::Up).working;
    Action("mnuUP")->trigger();
    // Running the command on an image already filled changes no further byte.
    EXPECT_EQ(store.File(FileId::Up).working, filled);
    EXPECT_EQ(prompter.MessageTexts(), QStringList({UpFilled, UpFilled}));
    Save()->trigger();
    EXPECT_EQ(OnDisk(FileId::Up), filled);
    // The backup holds the bytes as loaded, not the image between the two commands.
    EXPECT_EQ(Backup(FileId::Up), slot[FileId::Up]);
    EXPECT_FALSE(Save()->isEnabled());
}

TEST_F(SaveMenuTest, MakeBackupsIsReadAfreshByEverySave)
{
    Load();
    Action("mnuBack")->trigger();
    ASSERT_FALSE(Action("mnuBack")->isChecked());
    // Switching backups off is a setting, not a change to the game, so it must not enable Save.
    EXPECT_FALSE(Save()->isEnabled());
    Action("mnuProd")->trigger();
    Save()->trigger();
    EXPECT_EQ(OnDisk(FileId::Product), store.File(FileId::Product).working);
    EXPECT_FALSE(QFileInfo::exists(BackupPath(FileId::Product)));

    // Checked again: the next Save backs up every flagged file, the earlier one too.
    Action("mnuBack")->trigger();
    Action("mnuFac")->trigger();
    Save()->trigger();
    // The first Save already put the changed product file on disk, so copying the disk now would
    // back up the wrong bytes. The backup has to come from the image as loaded, and the file's
    // flag has to outlast the first Save.
    EXPECT_EQ(Backup(FileId::Product), slot[FileId::Product]);
    EXPECT_EQ(Backup(FileId::Facil), slot[FileId::Facil]);
    // One confirmation for each of the two commands; the saves themselves say nothing.
    EXPECT_EQ(prompter.messages.size(), 2u);
}

TEST_F(SaveMenuTest, AFailedBackupOfTheThirdFileStopsSaveAndLeavesItEnabled)
{
    Load();
    // The first three files changed as their edits change them, and up.dat by its command.
    for (FileId id : {FileId::Base, FileId::Liglob, FileId::SaveInfo}) {
        // Flipping every bit gives a different byte whatever the old value was, for example 0x00
        // becomes 0xFF.
        store.File(id).working[0] ^= 0xFF;
        // Writing to the image directly bypasses the window, so the file has to be flagged by hand
        // or Save would pass it over.
        store.MarkChanged(id);
    }
    Action("mnuUP")->trigger();
    // Drops the command's confirmation, so that the counts below cover Save alone.
    prompter.messages.clear();
    // A directory under the backup's name makes writing that backup fail, while the other files
    // stay writable.
    ASSERT_TRUE(QDir().mkdir(BackupPath(FileId::SaveInfo)));

    Save()->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("File (SAVEINFO.BAK) could not be written, make sure the "
                                                        "program is in the X-Com directory."));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_TRUE(Save()->isEnabled());
    // The files before the failing one are complete, backups included; Save does not roll them
    // back.
    for (FileId id : {FileId::Base, FileId::Liglob}) {
        EXPECT_EQ(OnDisk(id), store.File(id).working);
        EXPECT_EQ(Backup(id), slot[id]);
    }
    // A file whose backup failed must not be overwritten, or its old bytes would be lost. Save
    // also stops there, so up.dat, later in the order, is untouched.
    EXPECT_EQ(OnDisk(FileId::SaveInfo), slot[FileId::SaveInfo]);
    EXPECT_EQ(OnDisk(FileId::Up), slot[FileId::Up]);
    EXPECT_FALSE(QFileInfo::exists(BackupPath(FileId::Up)));
    EXPECT_TRUE(QFileInfo(BackupPath(FileId::SaveInfo)).isDir());

    ASSERT_TRUE(QDir().rmdir(BackupPath(FileId::SaveInfo)));
    Save()->trigger();
    // Still the one message from before: with the obstacle gone, the second Save finishes
    // silently.
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_EQ(Backup(FileId::SaveInfo), slot[FileId::SaveInfo]);
    EXPECT_EQ(OnDisk(FileId::Up), store.File(FileId::Up).working);
}

// The disk fills up in the middle of base.dat: the window shows that file's
// message, Save stays enabled, and the game's files are whole.
TEST_F(SaveMenuTest, AFullDiskStopsSaveWithTheFilesMessageAndLeavesItEnabled)
{
    Load();
    store.File(FileId::Base).working[0] ^= 0xFF;
    store.MarkChanged(FileId::Base);
    Action("mnuUP")->trigger();
    // With backups off, the first write to hit the limit is base.dat itself and not its backup.
    Action("mnuBack")->trigger();
    ASSERT_FALSE(Action("mnuBack")->isChecked());
    prompter.messages.clear();
    {
        // Room for 2000 bytes a file: base.dat has 2368.
        const DiskBudget full(2000);
        // If the limit did not take hold, Save would succeed and the test would check nothing. The
        // limit ends with this block, before the second Save.
        ASSERT_TRUE(full.Active());
        Save()->trigger();
    }
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The same text as for a missing base.dat at load; the full disk is not named.
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("File (base.dat) could not be found, make sure the "
                                                        "program is in the X-Com directory."));
    EXPECT_TRUE(Save()->isEnabled());
    // The write broke off partway, yet the old file must be whole, not cut at 2000 bytes.
    EXPECT_EQ(OnDisk(FileId::Base), slot[FileId::Base]);
    EXPECT_EQ(OnDisk(FileId::Up), slot[FileId::Up]);
    // The slot has eleven files of its own, so a twelfth would be a backup or a half-written
    // leftover.
    EXPECT_EQ(QDir(game.Dir() + QStringLiteral("/GAME_3")).entryList(QDir::Files).size(), 11);

    Save()->trigger();
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_EQ(OnDisk(FileId::Base), store.File(FileId::Base).working);
    EXPECT_EQ(OnDisk(FileId::Up), store.File(FileId::Up).working);
}

// An empty or too short file: its message, no confirmation, Save as it was.
struct BadFile {
    std::size_t size;
    const char* message;
};

// Joins the loaded-window fixture with a parameter, so each bad size runs against a fresh game.
class BadFileTest : public SaveMenuTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, ChangesNothing)
{
    Load();
    // Replaced after loading: the command reads up.dat when it is chosen, so it meets the bad file
    // although the load went well.
    TempGame::WriteFile(PathOf(FileId::Up), Image(GetParam().size, 0x01));
    const QString message = QString::fromLatin1(GetParam().message);
    Action("mnuUP")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, message);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_FALSE(Save()->isEnabled());
    EXPECT_FALSE(store.File(FileId::Up).changed);

    // Now a good command enables Save first, to show that a failing one does not disable it again.
    Action("mnuProd")->trigger();
    ASSERT_TRUE(Save()->isEnabled());
    Action("mnuUP")->trigger();
    EXPECT_EQ(prompter.MessageTexts(), QStringList({message, ProductionAllowed, message}));
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_FALSE(store.File(FileId::Up).changed);
    Save()->trigger();
    EXPECT_FALSE(QFileInfo::exists(BackupPath(FileId::Up)));
    // Save wrote only the production change and left the bad up.dat at its size.
    EXPECT_EQ(OnDisk(FileId::Up).size(), GetParam().size);
}

// An empty file has a message of its own; 1388 is one byte below the smallest size accepted, 1389.
INSTANTIATE_TEST_SUITE_P(UpDat, BadFileTest, testing::Values(
    BadFile{0, "Empty file (up.dat)"},
    BadFile{1388, "File (up.dat) is too short: 1388 bytes, at least 1389 needed."}));

TEST(UnlockConfirmationTest, ShowsTheRealBoxTitledDoneWithSaveAlreadyEnabled)
{
    TempGame game;
    game.WriteSlot(1);
    QtPrompter prompter;
    EditorSession session(prompter);
    FileStore& store = session.Store();
    MainWindow window(session);
    window.show();
    Click(Find<QPushButton>(window, "cmdLoad"));
    QAction* save = Find<QAction>(window, "mnuSave");
    ASSERT_FALSE(save->isEnabled());

    QString seen;
    int buttons = 0;
    bool saveEnabled = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = box->windowTitle() + u'|' + box->text();
        buttons = static_cast<int>(box->buttons().size());
        // Read while the box is still open. Checked only after the command returned, it could not
        // show that Save was enabled before the message.
        saveEnabled = save->isEnabled();
        Click(box->button(QMessageBox::Ok));
    });
    Find<QAction>(window, "mnuFac")->trigger();
    EXPECT_EQ(seen, QStringLiteral("Done|All facilities are able to be built now."));
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(saveEnabled);
    EXPECT_TRUE(store.File(FileId::Facil).changed);
}

} // namespace
