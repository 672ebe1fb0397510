#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// One file of the current slot held in memory.
struct SavedGameFile {
    std::vector<std::uint8_t> loaded;  // the bytes as read; what a backup receives
    std::vector<std::uint8_t> working; // the edited copy, same length; what the file receives
    bool changed = false;              // set by every edit, cleared only by a successful load
    QString diskName;                  // the name the file was read under (it keeps it when written)
};
