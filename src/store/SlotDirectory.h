#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct FolderHandle;
class GameFolder;

// An open folder of the game: the game folder itself or a slot folder in it.
// Every read and write of a slot file goes through it by name, and reaches
// only entries of this very folder. Players share slots as archives, and an
// archive can hold links: a name that is a link is followed only when it ends
// at another entry of the same folder, and what is opened is that entry
// itself, opened relative to the folder with links refused, so a link swapped
// in between the check and the open cannot lead outside. The folder itself
// may be reached through links (saves kept on another disk).
class SlotDirectory {
public:
    // The game folder itself, to find and open its slot folders in.
    explicit SlotDirectory(const GameFolder& game);
    // The folder of another that answers to a name, as EntryName finds it;
    // not open when there is none.
    SlotDirectory(const SlotDirectory& parent, const QString& name);
    ~SlotDirectory();
    SlotDirectory(const SlotDirectory&) = delete;
    SlotDirectory& operator=(const SlotDirectory&) = delete;

    // False when the folder does not exist or cannot be opened.
    [[nodiscard]] bool IsOpen() const;

    // Which entry answers to a name of the game's: the exact name when it is
    // there, else the name in upper case (as the game writes it), else the one
    // entry equal to it ignoring ASCII case (the first in name order if there
    // are several); none when there is none. Anything counts as there, a link
    // to nothing too. The folder is listed at most once in its life, and only
    // for a name under neither of the first two.
    [[nodiscard]] std::optional<QString> EntryName(const QString& name) const;

    // Which file a name stands for: two names are one file when their keys
    // are equal (the same device and inode).
    struct FileKey {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        QString path; // where the system tells no inode: the file's resolved path
        [[nodiscard]] bool operator==(const FileKey&) const = default;
    };
    // The regular file of this folder that a name leads to.
    struct Target {
        QString entry;          // the entry of this folder reached: the name itself unless it is a link
        bool throughLink = false;
        std::uint64_t links = 1; // the file's names in all folders (hard links)
        FileKey key;
        unsigned mode = 0;      // the permission and set-id bits
        std::int64_t owner = -1;
        std::int64_t group = -1;
    };

    enum class Outcome {
        Done,
        Missing, // nothing at all under the name, not even a link
        Refused, // not a regular file of this folder, or an error of the disk
        TooLong, // longer than the most the caller reads
    };
    struct ReadResult {
        Outcome outcome = Outcome::Refused;
        QString name; // the entry found for the name, as EntryName finds it
        std::vector<std::uint8_t> bytes;
        std::uint64_t length = 0; // the file's length when too long
        Target target;
    };

    // Whether nothing at all stands under a name: not a file, a folder or a
    // link, and no error kept the folder from telling.
    [[nodiscard]] bool Missing(const QString& name) const;

    // Whether anything at all stands under the exact name, a link to nothing too.
    [[nodiscard]] bool Has(const QString& name) const;

    // Reads the regular file of the folder that answers to a name (as
    // EntryName finds it) whole; Missing when nothing does. A pipe, a device
    // or a folder is never read; neither is a link to nothing or to anything
    // outside. A file longer than `maxLength` is refused before a byte of it
    // is read; one that grows meanwhile is read only as far as it was long.
    [[nodiscard]] ReadResult Read(const QString& name, std::size_t maxLength) const;

    // What a name leads to now, links in the folder followed; none when that
    // is no regular file of this folder.
    [[nodiscard]] std::optional<Target> Resolve(const QString& name) const;

    // The entry under the exact name itself, never followed: its key when it
    // is a regular file, none for anything else.
    [[nodiscard]] std::optional<FileKey> EntryKey(const QString& name) const;

    // Creates a file that is missing, empty. Anything under the name, a link
    // to nothing too, makes it fail without touching what the link names.
    [[nodiscard]] bool CreateEmpty(const QString& name) const;

    // Replaces the file under a name whole: the bytes go to a new file in this
    // folder, are synced to the disk, and the new file is renamed over the old
    // one, which keeps its mode bits (and its owner where the editor may set
    // it). A link inside the folder is written through and stays a link. Every
    // error of the open, the writes, the sync, the close and the rename fails
    // it, and then the old file is whole and no new file is left behind. A name
    // that is not a regular file of this folder, or a file with no write bit
    // set for anyone, is not replaced. The new file is TemporaryName of the
    // entry replaced, and whatever lies under that name is removed first; an
    // ending signal waits until it is renamed or removed (see SaveSignals).
    [[nodiscard]] bool Replace(const QString& name, std::span<const std::uint8_t> bytes) const;

    // The editor's own name for the new file of an entry, beside it:
    // ".BASE.DAT.kelpmark-new" for BASE.DAT. It is the same at every Save, so
    // that a kill or a power cut leaves at most one such file for each name,
    // and the next Save of that file removes it.
    [[nodiscard]] static QString TemporaryName(const QString& name);
    // Whether a name is one that TemporaryName makes. A Save removes what lies
    // under such a name, so a link that ends at one leads to no file.
    [[nodiscard]] static bool IsTemporaryName(const QString& name);

    // Replaces the entry under a name itself by a new regular file, written as
    // Replace writes, with the mode bits (and the owner) of `like` where given:
    // a link under the name is replaced, never written through, whatever it
    // leads to. A folder, or a regular file with no write bit set for anyone,
    // is not replaced.
    [[nodiscard]] bool ReplaceEntry(const QString& name, std::span<const std::uint8_t> bytes,
                                    const Target* like) const;

    // Makes the renames done in the folder durable, so that they outlive a
    // power cut and not only a crash of the editor.
    [[nodiscard]] bool Sync() const;

private:
    explicit SlotDirectory(std::shared_ptr<const FolderHandle> handle);

    // The entry of this folder that a name stands for, following links that
    // stay in the folder; empty when there is none, or when the links end at
    // a temporary name.
    [[nodiscard]] QString FinalName(const QString& name) const;
    // Everything after the old file is known: the new file written, its mode
    // and owner set from `like`, synced, and renamed onto `entry`.
    [[nodiscard]] bool WriteAndRename(const QString& entry, std::span<const std::uint8_t> bytes,
                                      const Target* like) const;
    // The folder's entries in name order, listed on the first call.
    [[nodiscard]] const QStringList& Names() const;
    // EntryName's rule, with `there` telling whether anything stands under a
    // candidate (it may open the candidate as it looks).
    template <typename There>
    [[nodiscard]] std::optional<QString> FindEntry(const QString& name, There&& there) const;

    std::shared_ptr<const FolderHandle> m_handle;
    mutable std::optional<QStringList> m_names;
};
