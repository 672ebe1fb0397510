/*
 * Runs FileStore::Save against a temporary copy of a game slot and checks what then stands on
 * disk. SaveTest writes the slot, loads it and hands each test an edited working image; the
 * expected bytes come either from that image or from slot, the pristine bytes. Three rules run
 * through the tests: a backup is made from the image as loaded, a game file from the working
 * image, and a Save leaves images and flags as they were, so files flagged once are written again
 * by the next Save. SaveStopsTest goes through the full sequence of writes and blocks a different
 * one in each case.
 */
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/PortableStore.h"
#include "support/TempGame.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Image = std::vector<std::uint8_t>;

// A fixed time far in the past. Any write would move a file's modification time to the present, so
// a file still showing this time was not written at all, not even with the same bytes.
const QDateTime LongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// ExistingOnly keeps a wrong path from quietly creating a new file, and setFileTime needs the file
// to be open. A failed ASSERT leaves only this helper, while the calling test is marked failed and
// runs on.
void SetModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

Image Filled(std::size_t size, std::uint8_t value)
{
    // The parentheses matter: with braces the two values would be taken as a list of bytes instead
    // of a length and a fill byte.
    return Image(size, value);
}

// Slot 1 of the demo game, as the game writes it (GAME_1/BASE.DAT ...), loaded.
class SaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The slot must be on disk before the load that reads it. If the load fails, the ASSERT
        // marks SetUp as failed and the test body is not run.
        game.WriteSlot(1);
        ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    }

    // What an edit does: one byte of the working image changed, the flag set.
    void Edit(FileId id, std::size_t at = 0)
    {
        Image& working = store.File(id).working;
        // XOR with a value other than zero is sure to change the byte, whatever it held. Doing it
        // twice at the same place restores the old byte, so a test that edits one file again picks
        // another offset. The index is not checked here and must lie within the image.
        working[at] = static_cast<std::uint8_t>(working[at] ^ 0x5A);
        store.MarkChanged(id);
    }
    // up.dat, product.dat, facil.dat and soldier.dat are read by their commands before an edit.
    void ReadAndEdit(FileId id)
    {
        // The image must be filled from disk before Edit indexes into it; if the read fails, the
        // ASSERT returns before Edit is reached.
        ASSERT_TRUE(store.ReadSlotFile(id, prompter));
        Edit(id);
    }

    [[nodiscard]] QString Folder() const { return game.Dir() + QStringLiteral("/GAME_1"); }
    [[nodiscard]] QString PathOf(FileId id) const { return game.PathOf(1, id); }
    // Gives the backup's name in the one spelling FileSet has for it. Tests about a backup in
    // other letter case must build that path by hand.
    [[nodiscard]] QString BackupPath(FileId id) const { return Folder() + u'/' + FileSet::BackupName(id); }
    [[nodiscard]] QStringList Entries() const
    {
        return TempGame::Entries(Folder());
    }

    // Every image and flag, to show that Save changes none of them.
    [[nodiscard]] std::vector<std::tuple<Image, Image, bool>> Images() const
    {
        // The tuples hold copies of the images, not references, so a snapshot taken before Save
        // stays as it was and can be compared with one taken after it.
        std::vector<std::tuple<Image, Image, bool>> all;
        for (std::size_t i = 0; i < FileCount; ++i) {
            const SavedGameFile& file = store.File(static_cast<FileId>(i));
            all.emplace_back(file.loaded, file.working, file.changed);
        }
        return all;
    }

    TempGame game;
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    // Made independently of the store, so it still holds the original bytes after edits and saves.
    // The comparisons rely on MakeSlot(1) yielding the same bytes that WriteSlot(1) puts on disk.
    const DemoGame::Slot slot = DemoGame::MakeSlot(1);
};

TEST_F(SaveTest, WritesOnlyFlaggedFilesUnderTheNamesTheyWereReadFrom)
{
    // The times are set after the load in SetUp and before Save, so only a write by Save can
    // change them.
    for (std::size_t i = 0; i < FileCount; ++i)
        SetModified(PathOf(static_cast<FileId>(i)), LongAgo);
    const QStringList before = Entries();
    Edit(FileId::Liglob, 5);
    ReadAndEdit(FileId::Up);
    // Taken after the edits, so the comparison after Save also shows that the changed flags are
    // still set: Save does not clear them.
    const auto images = Images();

    ASSERT_TRUE(store.Save(true, prompter));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Images(), images);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Liglob)), store.File(FileId::Liglob).working);
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Liglob)), slot[FileId::Liglob]);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Up)), store.File(FileId::Up).working);
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Up)), slot[FileId::Up]);
    for (FileId id : {FileId::Base, FileId::SaveInfo, FileId::Diplom, FileId::Loc, FileId::Astore, FileId::Product,
                      FileId::Facil}) {
        EXPECT_EQ(TempGame::ReadFile(PathOf(id)), slot[id]) << FileSet::Name(id).toStdString();
        // The bytes alone would not tell an untouched file from one rewritten with the same
        // content; the time does.
        EXPECT_EQ(QFileInfo(PathOf(id)).lastModified(), LongAgo) << FileSet::Name(id).toStdString();
    }
    // The upper-case names stay, with no lower-case twin; only the two backups are new.
    QStringList expected = before;
    expected << QStringLiteral("LIGLOB.BAK") << QStringLiteral("UP.BAK");
    // The two names were appended at the end and must be moved to their sorted places before the
    // lists can be compared.
    expected.sort();
    EXPECT_EQ(Entries(), expected);
}

TEST_F(SaveTest, EveryBackupHoldsTheFileAsLoadedThroughLaterSaves)
{
    Edit(FileId::Base, 100);
    ASSERT_TRUE(store.Save(true, prompter));
    // base.dat is still flagged from the first Save and its copy on disk already carries the edit
    // at 100. A backup copied from disk would now pick up that edit; one made from the loaded
    // image does not.
    Edit(FileId::Base, 200);
    Edit(FileId::Diplom, 7);
    ASSERT_TRUE(store.Save(true, prompter));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), slot[FileId::Base]);
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Diplom)), slot[FileId::Diplom]);
    // The expected file is built from the pristine bytes with both edits applied, so it also shows
    // that the second Save kept the first edit.
    Image base = slot[FileId::Base];
    base[100] ^= 0x5A;
    base[200] ^= 0x5A;
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Base)), base);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Diplom)), store.File(FileId::Diplom).working);
}

TEST_F(SaveTest, WithoutBackupsOldBackupsStayAsTheyAre)
{
    // Stands for a backup left by some earlier session; its ten bytes cannot be confused with the
    // slot's own base.dat.
    const Image old = Filled(10, 0xEE);
    TempGame::WriteFile(BackupPath(FileId::Base), old);
    Edit(FileId::Base);
    Edit(FileId::SaveInfo);
    ASSERT_TRUE(store.Save(false, prompter));
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Base)), store.File(FileId::Base).working);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::SaveInfo)), store.File(FileId::SaveInfo).working);
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), old);
    EXPECT_FALSE(QFileInfo::exists(BackupPath(FileId::SaveInfo)));
    // With backups again, every flagged file gets its backup.
    ASSERT_TRUE(store.Save(true, prompter));
    // Nothing was edited since the last Save, so this depends on the flags having stayed set. The
    // files on disk already held the edits, yet the backups get the original bytes, because they
    // come from the loaded image.
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), slot[FileId::Base]);
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::SaveInfo)), slot[FileId::SaveInfo]);
}

TEST_F(SaveTest, LongerOldFilesEndExactlyAsLongAsTheImage)
{
    TempGame::WriteFile(BackupPath(FileId::Base), Filled(5000, 0xEE));
    // The game file grew on disk after the load.
    Image grown = slot[FileId::Base];
    // The 300 extra bytes were never loaded, so they must show up neither in the backup nor in the
    // saved file. ReadFile returns the whole file, so a tail left over from the longer old content
    // would fail the comparison.
    grown.resize(grown.size() + 300, 0xEE);
    TempGame::WriteFile(PathOf(FileId::Base), grown);
    Edit(FileId::Base);
    ASSERT_TRUE(store.Save(true, prompter));
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), slot[FileId::Base]);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Base)), store.File(FileId::Base).working);
}

TEST_F(SaveTest, ReplacesBackupsOfOtherLetterCaseAndKeepsPermissions)
{
    const QString lowerBackup = Folder() + QStringLiteral("/base.bak");
    const QString mixedBackup = Folder() + QStringLiteral("/Liglob.Bak");
    TempGame::WriteFile(lowerBackup, Filled(3000, 0xEE));
    TempGame::WriteFile(mixedBackup, Filled(4, 0xEE));
    const std::map<QString, QFile::Permissions> permissions = {
        {PathOf(FileId::Base), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
        {PathOf(FileId::Liglob), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                     | QFile::ReadOther},
        {lowerBackup, QFile::ReadOwner | QFile::WriteOwner},
        {mixedBackup, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther},
    };
    // Each backup takes its file's permissions, not the old backup's.
    std::map<QString, QFile::Permissions> after = permissions;
    // The backup of base.dat goes from owner-only read and write (0600) to its file's 0640, and
    // the one of liglob.dat from 0604 to 0664. Both old modes differ from the new ones, so a
    // backup that kept its own would be noticed.
    after[lowerBackup] = permissions.at(PathOf(FileId::Base));
    after[mixedBackup] = permissions.at(PathOf(FileId::Liglob));
    for (const auto& [path, permission] : permissions)
        ASSERT_TRUE(QFile::setPermissions(path, permission));
    const QStringList before = Entries();
    Edit(FileId::Base);
    Edit(FileId::Liglob);

    ASSERT_TRUE(store.Save(true, prompter));
    // An unchanged listing means the old backups were replaced under their own spelling, with no
    // BASE.BAK or LIGLOB.BAK beside them and no temporary file left behind.
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(TempGame::ReadFile(lowerBackup), slot[FileId::Base]);
    EXPECT_EQ(TempGame::ReadFile(mixedBackup), slot[FileId::Liglob]);
    for (const auto& [path, permission] : after) {
        // QFile reports the owner's bits twice, as "user" and "owner".
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permission)
            << path.toStdString();
    }
}

// The mask drops the file type that st_mode also carries and keeps the permission, set-id and
// sticky bits. stat follows links, so for a link this is the mode of its target. EXPECT is used
// because ASSERT cannot stand in a function that returns a value; after a failed stat the zeroed
// struct gives 0.
mode_t ModeOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// chmod is not subject to the umask, so the file gets exactly this mode.
void SetMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// The replaced files keep their mode bits exactly, the odd ones too, also
// when the editor runs as root. A file that nobody may write is a read-only
// file: it is not replaced, even by root, and Save stops at it.
TEST_F(SaveTest, KeepsModeBitsExactlyAndRefusesFilesNobodyMayWrite)
{
    const std::vector<std::pair<FileId, mode_t>> modes = {
        {FileId::Base, 0640}, {FileId::Liglob, 0604}, {FileId::SaveInfo, 0620}, {FileId::Diplom, 0660},
    };
    for (const auto& [id, mode] : modes) {
        SetMode(PathOf(id), mode);
        Edit(id);
    }
    TempGame::WriteFile(BackupPath(FileId::Base), Filled(10, 0xEE));
    // In 0461 the owner may only read, but the group may write. That is enough for the backup to
    // be replaced: a file counts as read-only here only when no write bit is set for anyone.
    SetMode(BackupPath(FileId::Base), 0461);
    ASSERT_TRUE(store.Save(true, prompter));
    for (const auto& [id, mode] : modes) {
        EXPECT_EQ(TempGame::ReadFile(PathOf(id)), store.File(id).working);
        EXPECT_EQ(ModeOf(PathOf(id)), mode) << FileSet::Name(id).toStdString();
    }
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), slot[FileId::Base]);
    // The backups take their files' mode bits, whatever the old backup had.
    for (const auto& [id, mode] : modes)
        EXPECT_EQ(ModeOf(BackupPath(id)), mode) << FileSet::BackupName(id).toStdString();

    // liglob.dat read-only: base.dat and its backup are written, liglob.dat not.
    TempGame::WriteFile(PathOf(FileId::Liglob), slot[FileId::Liglob]);
    SetMode(PathOf(FileId::Liglob), 0444);
    // All four files are still flagged from before. The new edit makes this Save's base.dat differ
    // from the last one, so the check below shows that it was written before Save stopped at
    // liglob.dat.
    Edit(FileId::Base, 9);
    EXPECT_FALSE(store.Save(true, prompter));
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList{QStringLiteral("File (liglob.dat) could not be found, make sure the program is in the "
                                         "X-Com directory.")});
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Base)), store.File(FileId::Base).working);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Liglob)), slot[FileId::Liglob]);
    EXPECT_EQ(ModeOf(PathOf(FileId::Liglob)), 0444u);
    // The backup comes before its file, so it has already been written when the file is refused.
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Liglob)), slot[FileId::Liglob]);

    // So the backup of the read-only liglob.dat is read-only too, and so is a
    // read-only backup: each stops Save with the backup's message, its file
    // unwritten.
    EXPECT_EQ(ModeOf(BackupPath(FileId::Liglob)), 0444u);
    // Now only the backup stands in the way. It took mode 0444 from the file during the Save that
    // failed, so this Save stops one write earlier, with the other message.
    SetMode(PathOf(FileId::Liglob), 0644);
    prompter.messages.clear();
    EXPECT_FALSE(store.Save(true, prompter));
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList{QStringLiteral("File (LIGLOB.BAK) could not be written, make sure the program is in "
                                         "the X-Com directory.")});
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Liglob)), slot[FileId::Liglob]);
    // Clears the way at liglob.dat and puts the next obstacle at saveinfo.dat, so that the Save
    // gets one file further.
    SetMode(BackupPath(FileId::Liglob), 0644);
    SetMode(BackupPath(FileId::SaveInfo), 0);
    // The first Save had already written the edited saveinfo.dat. Putting the original bytes back
    // makes it visible whether this Save writes the file.
    TempGame::WriteFile(PathOf(FileId::SaveInfo), slot[FileId::SaveInfo]);
    prompter.messages.clear();
    EXPECT_FALSE(store.Save(true, prompter));
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList{QStringLiteral("File (SAVEINFO.BAK) could not be written, make sure the program is in "
                                         "the X-Com directory.")});
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Liglob)), store.File(FileId::Liglob).working);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::SaveInfo)), slot[FileId::SaveInfo]);
    EXPECT_EQ(ModeOf(BackupPath(FileId::SaveInfo)), 0u);
}

// The set-id and sticky bits are kept too, by the file and by its backup.
TEST_F(SaveTest, KeepsSetIdAndStickyBits)
{
    SKIP_IN_PORTABLE_STORE("the set-user-id, set-group-id and sticky bits are kept (Qt tells and sets only the "
                           "read, write and execute bits)");
    const std::vector<std::pair<FileId, mode_t>> modes = {
        {FileId::Base, 04640}, {FileId::Liglob, 02660}, {FileId::SaveInfo, 01644},
    };
    for (const auto& [id, mode] : modes) {
        // On Linux, writing to a file or changing its owner can clear the set-id bits, so they
        // last only if the mode is set after such steps.
        SetMode(PathOf(id), mode);
        Edit(id);
    }
    ASSERT_TRUE(store.Save(true, prompter));
    for (const auto& [id, mode] : modes) {
        EXPECT_EQ(TempGame::ReadFile(PathOf(id)), store.File(id).working);
        EXPECT_EQ(ModeOf(PathOf(id)), mode) << FileSet::Name(id).toStdString();
        EXPECT_EQ(ModeOf(BackupPath(id)), mode) << FileSet::BackupName(id).toStdString();
    }
}

// A backup keeps its file's privacy: a new backup takes the file's mode bits
// under any umask, and, where the editor may set it (as root), its owner.
TEST_F(SaveTest, ABackupTakesItsFilesModeAndOwner)
{
    // The umask belongs to the whole process, so the old one is kept to be put back. Under 022 a
    // file created with the usual 0666 would end up as 0644, which is wider than the 0600 expected
    // for the new backup of base.dat.
    const mode_t oldMask = umask(022);
    SetMode(PathOf(FileId::Base), 0600);
    SetMode(PathOf(FileId::Liglob), 0640);
    TempGame::WriteFile(BackupPath(FileId::Liglob), Filled(10, 0xEE));
    // The old backup is open to everyone, so its replacement has to become narrower, from 0666 to
    // 0640.
    SetMode(BackupPath(FileId::Liglob), 0666);
    // Giving a file to another owner needs root, and the portable store does not set owners, so
    // the owner is checked only where both conditions hold.
    const bool root = geteuid() == 0 && !PortableStore;
    if (root) {
        ASSERT_EQ(chown(QFile::encodeName(PathOf(FileId::Base)).constData(), 4321, 8765), 0);
    }
    Edit(FileId::Base);
    Edit(FileId::Liglob);
    // The result is held until the umask is restored, because a failing ASSERT would leave the
    // test at once and the later tests would run under the changed mask.
    const bool saved = store.Save(true, prompter);
    umask(oldMask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ModeOf(BackupPath(FileId::Base)), 0600u);
    EXPECT_EQ(ModeOf(BackupPath(FileId::Liglob)), 0640u);
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), slot[FileId::Base]);
    if (root) {
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(BackupPath(FileId::Base)).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 8765u);
    }
    // Comes last so that the mode and content checks above have already run in the portable store
    // too. Without root there was no owner to check in either store, so nothing is reported then.
    if (geteuid() == 0)
        SKIP_IN_PORTABLE_STORE("a file and its backup keep the file's owner (Qt cannot set an owner)");
}

// A private file that is no longer one of the slot's when Save comes (a link
// leading out of the folder or a folder stands under its name) is refused,
// and the backup made first, which holds the bytes read from it, is as
// private as the file was when read.
TEST_F(SaveTest, ABackupOfAFileGoneFromTheSlotKeepsTheModeItWasReadWith)
{
    const mode_t oldMask = umask(022);
    for (const bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder in its place" : "a link out of the folder in its place");
        TempGame::WriteFile(PathOf(FileId::Base), slot[FileId::Base]);
        // Must come before the load, since the mode the backup is to have is the one the file had
        // when it was read.
        SetMode(PathOf(FileId::Base), 0600);
        // A backup left by the first pass would hide whether this pass makes its own. In the first
        // pass there is none, so the result is not checked.
        QFile::remove(BackupPath(FileId::Base));
        ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
        Edit(FileId::Base);
        ASSERT_TRUE(QFile::remove(PathOf(FileId::Base)));
        const QString outside = game.Dir() + QStringLiteral("/outside.dat");
        TempGame::WriteFile(outside, {1, 2, 3});
        if (folderInItsPlace) {
            ASSERT_TRUE(QDir().mkdir(PathOf(FileId::Base)));
        } else {
            ASSERT_TRUE(QFile::link(outside, PathOf(FileId::Base)));
        }
        prompter.messages.clear();
        // Save fails at base.dat itself, the second step, after its backup has been made from
        // memory; the checks below find that backup complete and still 0600.
        EXPECT_FALSE(store.Save(true, prompter));
        EXPECT_EQ(prompter.MessageTexts(),
                  QStringList{QStringLiteral("File (base.dat) could not be found, make sure the program is in the "
                                             "X-Com directory.")});
        EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Base)), slot[FileId::Base]);
        EXPECT_EQ(ModeOf(BackupPath(FileId::Base)), 0600u);
        EXPECT_EQ(TempGame::ReadFile(outside), (Image{1, 2, 3}));
        if (folderInItsPlace) {
            ASSERT_TRUE(QDir().rmdir(PathOf(FileId::Base)));
        } else {
            ASSERT_TRUE(QFile::remove(PathOf(FileId::Base)));
        }
    }
    umask(oldMask);
}

TEST_F(SaveTest, WritesThroughALinkToAFileOfTheSlotButNotAnyOtherLink)
{
    // base.dat kept under another name in the slot, with a link to it.
    const QString real = Folder() + QStringLiteral("/base.real");
    ASSERT_TRUE(QFile::rename(PathOf(FileId::Base), real));
    ASSERT_TRUE(QFile::link(real, PathOf(FileId::Base)));
    // Loads again so that the store reads base.dat through the link and not as the plain file
    // SetUp loaded.
    ASSERT_TRUE(store.LoadGame(Here(), 1, prompter));
    Edit(FileId::Base);
    ASSERT_TRUE(store.Save(true, prompter));
    // Replacing the name instead of the file it leads to would have turned the link into a plain
    // file and left base.real with the old bytes.
    EXPECT_TRUE(QFileInfo(PathOf(FileId::Base)).isSymLink());
    EXPECT_EQ(TempGame::ReadFile(real), store.File(FileId::Base).working);

    // A backup name that is a link to nothing is replaced by the backup, and
    // what it named is not made.
    const QString nowhere = Folder() + QStringLiteral("/nowhere.bak");
    // The link's target does not exist. Opening such a link for writing would create the target,
    // which is why its absence is checked after Save.
    ASSERT_TRUE(QFile::link(nowhere, BackupPath(FileId::Liglob)));
    Edit(FileId::Liglob);
    ASSERT_TRUE(store.Save(true, prompter));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_FALSE(QFileInfo(BackupPath(FileId::Liglob)).isSymLink());
    EXPECT_EQ(TempGame::ReadFile(BackupPath(FileId::Liglob)), slot[FileId::Liglob]);
    EXPECT_EQ(TempGame::ReadFile(PathOf(FileId::Liglob)), store.File(FileId::Liglob).working);
}

// The sixteen writes of a Save with every file flagged, in the order they must
// happen. A folder stands in the way of one of them: every write before it has
// been made, none after it, and the folder is still there.
struct Write {
    FileId id;
    // True for the .BAK name, which receives the loaded image, and false for the game file, which
    // receives the working one.
    bool backup;
    // The exact text shown when this write is the one that fails. Backups and game files have
    // different wording.
    const char* message;
};

// The order of the rows is what the test checks. Each backup directly precedes its file, so no
// file is overwritten before its original bytes are stored: even indexes are backups, odd ones
// game files, and index 5, for instance, is saveinfo.dat. loc.dat and astore.dat have no rows.
constexpr Write Writes[] = {
    {FileId::Base, true, "File (BASE.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Base, false, "File (base.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Liglob, true, "File (LIGLOB.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Liglob, false, "File (liglob.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::SaveInfo, true,
     "File (SAVEINFO.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::SaveInfo, false,
     "File (saveinfo.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Diplom, true, "File (DIPLOM.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Diplom, false, "File (diplom.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Up, true, "File (UP.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Up, false, "File (up.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Product, true,
     "File (PRODUCT.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Product, false, "File (product.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Facil, true, "File (FACIL.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Facil, false, "File (facil.dat) could not be found, make sure the program is in the X-Com directory."},
    {FileId::Soldier, true,
     "File (SOLDIER.BAK) could not be written, make sure the program is in the X-Com directory."},
    {FileId::Soldier, false, "File (soldier.dat) could not be found, make sure the program is in the X-Com directory."},
};

// SaveTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SaveStopsTest : public SaveTest, public testing::WithParamInterface<std::size_t> {
protected:
    [[nodiscard]] QString Target(const Write& write) const
    {
        return write.backup ? BackupPath(write.id) : PathOf(write.id);
    }
    // Returns a reference into the store, not a copy, so it shows whatever the image holds at the
    // time of the comparison.
    [[nodiscard]] const Image& Expected(const Write& write) const
    {
        const SavedGameFile& file = store.File(write.id);
        return write.backup ? file.loaded : file.working;
    }
};

TEST_P(SaveStopsTest, StopsAtTheWriteThatFails)
{
    const std::size_t failing = GetParam();
    const Write& blocked = Writes[failing];
    // These four were read by the load; the four below must be read first. With all eight flagged,
    // Save has every row of the table to write.
    for (FileId id : {FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom})
        Edit(id);
    for (FileId id : {FileId::Up, FileId::Product, FileId::Facil, FileId::Soldier})
        ReadAndEdit(id);
    // A game file already stands under its name and has to make room for the folder. A backup does
    // not exist yet, so there is nothing to remove.
    if (!blocked.backup) {
        ASSERT_TRUE(QFile::remove(Target(blocked)));
    }
    ASSERT_TRUE(QDir().mkdir(Target(blocked)));
    // With a file in it, the folder cannot be removed or replaced as an empty one could, and the
    // file's survival shows that Save did not clear it out.
    TempGame::WriteFile(Target(blocked) + QStringLiteral("/keep"), {1, 2, 3});
    const auto images = Images();

    EXPECT_FALSE(store.Save(true, prompter));
    // An ASSERT, because the next lines index the first message.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text.toStdString(), blocked.message);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_EQ(Images(), images);
    EXPECT_TRUE(QFileInfo(Target(blocked)).isDir());
    EXPECT_TRUE(QFileInfo::exists(Target(blocked) + QStringLiteral("/keep")));
    // With failing at 5, rows 0 to 4 must hold their new content, the backups at 6, 8, 10, 12 and
    // 14 must not exist, and the game files at 7 to 15 must be as the game wrote them. Row 5
    // matches no branch, as the folder was checked above.
    for (std::size_t i = 0; i < std::size(Writes); ++i) {
        const Write& write = Writes[i];
        const std::string what = Target(write).toStdString();
        if (i < failing) {
            EXPECT_EQ(TempGame::ReadFile(Target(write)), Expected(write)) << what;
        } else if (i > failing && write.backup) {
            EXPECT_FALSE(QFileInfo::exists(Target(write))) << what;
        } else if (i > failing) {
            EXPECT_EQ(TempGame::ReadFile(Target(write)), slot[write.id]) << what;
        }
    }

    // Once the way is clear, Save again starts over at the first file.
    ASSERT_TRUE(QDir(Target(blocked)).removeRecursively());
    // Spoils what the first Save wrote, so the final check passes only if these files are written
    // again and not skipped as done. With failing at 0 there is nothing to spoil.
    for (std::size_t i = 0; i < failing; ++i)
        TempGame::WriteFile(Target(Writes[i]), {0xEE});
    prompter.messages.clear();
    // When a game file was the blocked one, its name is now missing altogether, and Save is
    // expected to create it anew.
    EXPECT_TRUE(store.Save(true, prompter));
    EXPECT_TRUE(prompter.messages.empty());
    for (const Write& write : Writes)
        EXPECT_EQ(TempGame::ReadFile(Target(write)), Expected(write)) << Target(write).toStdString();
}

// Range leaves out its end, so the indexes are 0 to 15. Taking the end from the table makes a new
// row a new case by itself.
INSTANTIATE_TEST_SUITE_P(EachOfTheSixteenWrites, SaveStopsTest, testing::Range<std::size_t>(0, std::size(Writes)));

} // namespace
