// Links between the slot's own names. A backup is the editor's own file: a
// link under its name is replaced, never written through. One file under two
// of the slot's names is not two files: the later name in reading order is
// refused, at the load, at its command, or by Save, which looks again before
// each write. Each case ends with every entry of the slot folder compared
// byte for byte.
#include "session/LeastLengths.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/PortableStore.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include <unistd.h>

namespace {

using Image = std::vector<std::uint8_t>;

// What stands under a name of the slot folder.
struct Content {
    enum class Kind { Original, Edited, Old, Link } kind;
    FileId id = FileId::Base; // whose demo bytes, as read or as edited
    const char* target = "";  // where a link points
};
Content Original(FileId id) { return {Content::Kind::Original, id}; }
Content Edited(FileId id) { return {Content::Kind::Edited, id}; }
// Ten bytes 0xEE: a backup an earlier Save left.
const Content Old{Content::Kind::Old};
Content LinkTo(const char* target) { return {Content::Kind::Link, FileId::Base, target}; }

// A change of the slot folder: the entry under `name` removed, then a link
// to `target` made there, a hard link to it, or a file of `content` written.
struct Put {
    const char* name;
    enum class As { Link, HardLink, File } as;
    const char* target = "";
    Content content = Old;
};
Put Link(const char* name, const char* target) { return {name, Put::As::Link, target}; }
Put HardLink(const char* name, const char* target) { return {name, Put::As::HardLink, target}; }
Put File(const char* name, Content content) { return {name, Put::As::File, "", content}; }

struct LinkCase {
    const char* what;
    std::vector<Put> before;    // made before Load Game
    std::vector<FileId> read;   // read by their commands after the load
    std::vector<FileId> edited; // of the files read, edited
    std::vector<Put> swapped;   // made after the edits, before Save
    QStringList messages;       // everything told, in order
    std::map<QString, Content> disk; // the entries afterwards that differ from the slot as written
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.what;
}

QString NotFound(const char* name)
{
    return QStringLiteral("File (%1) could not be found, make sure the program is in the X-Com directory.")
        .arg(QString::fromLatin1(name));
}

// The slot's ten files as the game writes them, by name.
const std::map<QString, FileId> Written = {
    {QStringLiteral("BASE.DAT"), FileId::Base},       {QStringLiteral("LIGLOB.DAT"), FileId::Liglob},
    {QStringLiteral("SAVEINFO.DAT"), FileId::SaveInfo}, {QStringLiteral("DIPLOM.DAT"), FileId::Diplom},
    {QStringLiteral("LOC.DAT"), FileId::Loc},         {QStringLiteral("ASTORE.DAT"), FileId::Astore},
    {QStringLiteral("UP.DAT"), FileId::Up},           {QStringLiteral("PRODUCT.DAT"), FileId::Product},
    {QStringLiteral("FACIL.DAT"), FileId::Facil},     {QStringLiteral("SOLDIER.DAT"), FileId::Soldier},
    {QStringLiteral("CRAFT.DAT"), FileId::Craft},
};

class SlotLinkTest : public testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override { game.WriteSlot(1); }

    [[nodiscard]] QString Folder() const { return game.Dir() + QStringLiteral("/GAME_1"); }

    [[nodiscard]] Image Bytes(const Content& content) const
    {
        switch (content.kind) {
        case Content::Kind::Original: return slot[content.id];
        case Content::Kind::Edited: {
            Image edited = slot[content.id];
            edited[0] ^= 0x5A;
            return edited;
        }
        case Content::Kind::Old: return Image(10, 0xEE);
        case Content::Kind::Link: break;
        }
        return {};
    }

    void Make(const std::vector<Put>& puts)
    {
        for (const Put& put : puts) {
            const QString path = Folder() + u'/' + QString::fromLatin1(put.name);
            QFile::remove(path);
            const QString target = QString::fromLatin1(put.target);
            if (put.as == Put::As::Link) {
                ASSERT_TRUE(QFile::link(target, path)) << put.name;
            } else if (put.as == Put::As::HardLink) {
                ASSERT_EQ(::link(QFile::encodeName(Folder() + u'/' + target).constData(),
                                 QFile::encodeName(path).constData()),
                          0)
                    << put.name;
            } else {
                TempGame::WriteFile(path, Bytes(put.content));
            }
        }
    }

    // Every entry of the slot folder, each a link to its target or a file of its bytes.
    void ExpectDisk(const std::map<QString, Content>& changes)
    {
        std::map<QString, Content> expected;
        for (const auto& [name, id] : Written)
            expected.emplace(name, Original(id));
        for (const auto& [name, content] : changes)
            expected.insert_or_assign(name, content);
        const QStringList entries = TempGame::Entries(Folder());
        QStringList names;
        for (const auto& [name, content] : expected)
            names.append(name);
        EXPECT_EQ(entries, names);
        for (const auto& [name, content] : expected) {
            const QString path = Folder() + u'/' + name;
            const QFileInfo info(path);
            if (content.kind == Content::Kind::Link) {
                EXPECT_EQ(info.symLinkTarget(), Folder() + u'/' + QString::fromLatin1(content.target))
                    << name.toStdString();
            } else {
                EXPECT_FALSE(info.isSymLink()) << name.toStdString();
                EXPECT_EQ(TempGame::ReadFile(path), Bytes(content)) << name.toStdString();
            }
        }
    }

    TempGame game;
    const DemoGame::Slot slot = DemoGame::MakeSlot(1);
};

TEST_P(SlotLinkTest, NoFileIsWrittenAsAnother)
{
    const LinkCase& c = GetParam();
    for (const std::vector<Put>* puts : {&c.before, &c.swapped}) {
        if (std::any_of(puts->begin(), puts->end(), [](const Put& put) { return put.as == Put::As::HardLink; }))
            SKIP_IN_PORTABLE_STORE("one file under two names hard-linked is refused (Qt tells no inode)");
    }
    Make(c.before);
    FileStore store{LeastLengths()};
    FakePrompter prompter;
    if (store.LoadGame(Here(), 1, prompter)) {
        for (FileId id : c.read) {
            if (!store.ReadSlotFile(id, prompter)) {
                EXPECT_TRUE(store.File(id).working.empty());
            }
        }
        for (FileId id : c.edited) {
            store.File(id).working[0] ^= 0x5A;
            store.MarkChanged(id);
        }
        Make(c.swapped);
        // Save succeeds exactly when it tells nothing.
        const std::size_t told = prompter.messages.size();
        const bool saved = store.Save(true, prompter);
        EXPECT_EQ(saved, prompter.messages.size() == told);
    }
    EXPECT_EQ(prompter.MessageTexts(), c.messages);
    ExpectDisk(c.disk);
}

const LinkCase Cases[] = {
    {"a backup linked to a game file is replaced, the game file kept",
     {Link("BASE.BAK", "SOLDIER.DAT")}, {}, {FileId::Base}, {}, {},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)}}},
    {"a backup linked to a game file written after it",
     {Link("LIGLOB.BAK", "BASE.DAT")}, {}, {FileId::Base, FileId::Liglob}, {}, {},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)},
      {"LIGLOB.DAT", Edited(FileId::Liglob)}, {"LIGLOB.BAK", Original(FileId::Liglob)}}},
    {"a backup linked to another backup",
     {File("BASE.BAK", Old), Link("LIGLOB.BAK", "BASE.BAK")}, {}, {FileId::Base, FileId::Liglob}, {}, {},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)},
      {"LIGLOB.DAT", Edited(FileId::Liglob)}, {"LIGLOB.BAK", Original(FileId::Liglob)}}},
    {"a file of a command linked to an earlier game file is refused there",
     {Link("UP.DAT", "BASE.DAT")}, {FileId::Up}, {FileId::Base}, {}, {NotFound("up.dat")},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)}, {"UP.DAT", LinkTo("BASE.DAT")}}},
    {"a loaded file linked to an earlier one stops the load",
     {Link("LIGLOB.DAT", "BASE.DAT")}, {}, {}, {}, {NotFound("liglob.dat")},
     {{"LIGLOB.DAT", LinkTo("BASE.DAT")}}},
    {"a loaded file linked to a later one stops the load",
     {Link("BASE.DAT", "SOLDIER.DAT")}, {}, {}, {}, {NotFound("base.dat")},
     {{"BASE.DAT", LinkTo("SOLDIER.DAT")}}},
    {"a game file linked to a backup is refused, and the backup replaced",
     {File("BASE.BAK", Original(FileId::Soldier)), Link("SOLDIER.DAT", "BASE.BAK")}, {FileId::Soldier},
     {FileId::Base}, {}, {NotFound("soldier.dat")},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)},
      {"SOLDIER.DAT", LinkTo("BASE.BAK")}}},
    {"two game files hard-linked: the later one is refused",
     {HardLink("FACIL.DAT", "PRODUCT.DAT")}, {FileId::Product, FileId::Facil}, {FileId::Product}, {},
     {NotFound("facil.dat")},
     {{"PRODUCT.DAT", Edited(FileId::Product)}, {"PRODUCT.BAK", Original(FileId::Product)},
      {"FACIL.DAT", Original(FileId::Product)}}},
    {"a link to a file of another name works",
     {File("base.real", Original(FileId::Base)), Link("BASE.DAT", "base.real")}, {}, {FileId::Base}, {}, {},
     {{"BASE.DAT", LinkTo("base.real")}, {"base.real", Edited(FileId::Base)},
      {"BASE.BAK", Original(FileId::Base)}}},
    {"swapped in: a backup linked to a game file",
     {}, {}, {FileId::Base}, {Link("BASE.BAK", "SOLDIER.DAT")}, {},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)}}},
    {"swapped in: a backup linked to another backup",
     {}, {}, {FileId::Base, FileId::Liglob}, {File("BASE.BAK", Old), Link("LIGLOB.BAK", "BASE.BAK")}, {},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)},
      {"LIGLOB.DAT", Edited(FileId::Liglob)}, {"LIGLOB.BAK", Original(FileId::Liglob)}}},
    {"swapped in: a game file linked to an earlier one is not written",
     {}, {FileId::Up}, {FileId::Base, FileId::Up}, {Link("UP.DAT", "BASE.DAT")}, {NotFound("up.dat")},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)}, {"UP.DAT", LinkTo("BASE.DAT")},
      {"UP.BAK", Original(FileId::Up)}}},
    {"swapped in: a game file linked to a later one is not written",
     {}, {FileId::Up}, {FileId::Base, FileId::Up}, {Link("BASE.DAT", "UP.DAT")}, {NotFound("base.dat")},
     {{"BASE.DAT", LinkTo("UP.DAT")}, {"BASE.BAK", Original(FileId::Base)}}},
    {"swapped in: a game file linked to a backup is not written",
     {}, {FileId::Soldier}, {FileId::Base, FileId::Soldier}, {Link("SOLDIER.DAT", "BASE.BAK")},
     {NotFound("soldier.dat")},
     {{"BASE.DAT", Edited(FileId::Base)}, {"BASE.BAK", Original(FileId::Base)},
      {"SOLDIER.DAT", LinkTo("BASE.BAK")}, {"SOLDIER.BAK", Original(FileId::Soldier)}}},
    // The editor's temporary names are its own, removed by the next Save of
    // their file: what is reached only through one is no file of the slot.
    {"a loaded file linked to a temporary name of the editor stops the load",
     {File(".SOLDIER.DAT.kelpmark-new", Original(FileId::Base)), Link("BASE.DAT", ".SOLDIER.DAT.kelpmark-new")},
     {}, {}, {}, {NotFound("base.dat")},
     {{"BASE.DAT", LinkTo(".SOLDIER.DAT.kelpmark-new")}, {".SOLDIER.DAT.kelpmark-new", Original(FileId::Base)}}},
    {"swapped in: a game file linked to a temporary name of the editor is not written",
     {}, {FileId::Soldier}, {FileId::Base, FileId::Soldier},
     {File(".SOLDIER.DAT.kelpmark-new", Original(FileId::Base)), Link("BASE.DAT", ".SOLDIER.DAT.kelpmark-new")},
     {NotFound("base.dat")},
     {{"BASE.DAT", LinkTo(".SOLDIER.DAT.kelpmark-new")}, {".SOLDIER.DAT.kelpmark-new", Original(FileId::Base)},
      {"BASE.BAK", Original(FileId::Base)}}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SlotLinkTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

} // namespace
