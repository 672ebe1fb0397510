#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Who may read and write a file: its permission and set-id bits, owner and group.
struct FileAccess {
    unsigned mode = 0;
    std::int64_t owner = -1;
    std::int64_t group = -1;
};

// One file of the current slot held in memory.
struct SavedGameFile {
    std::vector<std::uint8_t> loaded;  // the bytes first read since the game was loaded; what a backup receives
    std::vector<std::uint8_t> working; // the edited copy of the last read; what the file receives
    bool changed = false;              // set by every edit, cleared only by a successful load
    QString diskName;                  // the name the file was read under (it keeps it when written)
    bool readSinceLoad = false;        // `loaded` holds this game's first read of the file
    FileAccess loadedAccess;           // what the file allowed when `loaded` was read
};
