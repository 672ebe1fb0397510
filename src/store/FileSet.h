#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// The eleven files of a slot that the editor knows.
enum class FileId { Base, Liglob, SaveInfo, Diplom, Loc, Astore, Up, Product, Facil, Soldier, Craft };

inline constexpr std::size_t FileCount = 11;

namespace FileSet {

struct Entry {
    FileId id;
    const char* name;       // lower case, as the editor names it
    const char* backupName; // upper-case backup written by Save; empty for files never written
    // A read creates the file empty when the slot folder lacks it, as the
    // game does; never soldier.dat and craft.dat, which every slot has and
    // the game could not run on empty.
    bool createdWhenMissing;
};

// The least length of each file, by FileSet::Index, that a read accepts: what
// the editor reads of it. The store is told these by the code that knows the
// files' layouts.
using LeastLengths = std::array<std::size_t, FileCount>;

// The longest file the editor reads: over fifty times its largest real file.
// A longer one is refused before a byte of it is read.
inline constexpr std::size_t MaxLength = 1048576;

[[nodiscard]] const Entry& Of(FileId id);
[[nodiscard]] std::size_t Index(FileId id);

// The six files that Load Game reads, in order.
inline constexpr std::array<FileId, 6> LoadOrder = {
    FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom, FileId::Loc, FileId::Astore,
};

// The nine files that Save may write, in order.
inline constexpr std::array<FileId, 9> SaveOrder = {
    FileId::Base, FileId::Liglob, FileId::SaveInfo, FileId::Diplom,
    FileId::Up, FileId::Product, FileId::Facil, FileId::Soldier, FileId::Craft,
};

[[nodiscard]] QString Name(FileId id);
[[nodiscard]] QString BackupName(FileId id);

// The messages about a file, word for word.
[[nodiscard]] QString NotFoundMessage(const QString& name);
[[nodiscard]] QString EmptyFileMessage(const QString& name);
[[nodiscard]] QString BackupFailedMessage(const QString& backupName);
[[nodiscard]] QString TooShortMessage(const QString& name, std::size_t length, std::size_t needed);
[[nodiscard]] QString TooLongMessage(const QString& name, std::uint64_t length);

} // namespace FileSet
