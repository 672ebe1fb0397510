#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// An open slot folder: every read and write of a slot file goes through it by
// name, and reaches only entries of this very folder. Players share slots as
// archives, and an archive can hold links: a name that is a link is followed
// only when it ends at another entry of the same folder, and what is opened is
// that entry itself, opened relative to the folder with links refused, so a
// link swapped in between the check and the open cannot lead outside. The
// folder itself may be reached through links (saves kept on another disk).
class SlotDirectory {
public:
    explicit SlotDirectory(const QString& path);
    ~SlotDirectory();
    SlotDirectory(const SlotDirectory&) = delete;
    SlotDirectory& operator=(const SlotDirectory&) = delete;

    // Whether anything at all stands at a path, a link to nothing too.
    [[nodiscard]] static bool Exists(const QString& path);

    // False when the folder does not exist or cannot be opened.
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] const QString& Path() const { return m_path; }

    enum class Outcome {
        Done,
        Missing, // nothing at all under the name, not even a link
        Refused, // not a regular file of this folder, or an error of the disk
    };
    struct ReadResult {
        Outcome outcome = Outcome::Refused;
        std::vector<std::uint8_t> bytes;
    };

    // Whether anything at all stands under the name, a link to nothing too.
    [[nodiscard]] bool Has(const QString& name) const;

    // Reads a regular file of the folder whole. A pipe, a device or a folder is
    // never read; neither is a link to nothing or to anything outside.
    [[nodiscard]] ReadResult Read(const QString& name) const;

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

    // Makes the renames done in the folder durable, so that they outlive a
    // power cut and not only a crash of the editor.
    [[nodiscard]] bool Sync() const;

private:
    // The entry of this folder that a name stands for, following links that
    // stay in the folder; empty when there is none.
    [[nodiscard]] QString FinalName(const QString& name) const;

    QString m_path;
    int m_fd = -1;
};
