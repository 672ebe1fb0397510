#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

// Every entry below a folder as it lies on disk, for the scripted sessions to
// tell what a step changed there.
namespace DiskSnapshot {

using Image = std::vector<std::uint8_t>;

struct Entry {
    enum class Kind { File, Folder, Link, Other } kind = Kind::File;
    Image bytes;    // a file's content; of a huge file, its first HugeFrom bytes
    std::uint64_t length = 0; // a file's length
    QString target; // where a link points
    bool operator==(const Entry&) const = default;
};

// Files longer than this (the sparse ones of many gigabytes) are told apart by
// their length and their first bytes alone.
inline constexpr std::uint64_t HugeFrom = 2 << 20;

using Disk = std::map<QString, Entry>; // by path relative to the folder scanned

// A file's whole content; empty when it cannot be read.
[[nodiscard]] Image ReadWhole(const QString& path);

// Every entry below `root`, links not followed, pipes and devices never opened.
[[nodiscard]] Disk Scan(const QString& root);

} // namespace DiskSnapshot
